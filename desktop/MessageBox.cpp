#include "desktop/MessageBox.h"

#include "desktop/InWindowBox.h"
#include "desktop/KeyGuard.h"
#include "look/Fonts.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <utility>

namespace desktop {

QString MessageBox::displayText(const QString& text) {
    QString shown = text;
    // Pairs go first: replacing single returns first would turn "a\r\nb" into "a\n\nb", an extra
    // blank line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar(13), QChar(10));
    return shown;
}

namespace {

// Qt lays a box without an icon out with an indent before the text (where
// the icon would stand: a spacer and a column of its own), so its text sits
// about 30 px from the left edge and 11 px from the right. Without the
// spacer, and with the text over both columns, the layout's own margin is
// left on both sides.
void evenMargins(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* text = box.findChild<QWidget*>(QStringLiteral("qt_msgbox_label"));
    if (grid == nullptr || text == nullptr) {
        return;
    }
    for (int i = grid->count() - 1; i >= 0; --i) {
        int row = 0;
        int column = 0;
        int rows = 0;
        int columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        if (grid->itemAt(i)->spacerItem() != nullptr && column == 0) {
            delete grid->takeAt(i);
        }
    }
    const int at = grid->indexOf(text);
    if (at < 0) {
        return;
    }
    int row = 0;
    int column = 0;
    int rows = 0;
    int columns = 0;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    if (column > 0) {
        grid->removeWidget(text);
        grid->addWidget(text, row, 0, rows, column + columns);
    }
}

} // namespace

std::unique_ptr<QMessageBox> MessageBox::create(const QString& text) {
    auto box = std::make_unique<QMessageBox>();
    box->setIcon(QMessageBox::NoIcon);
    // One face for the Chinese and the Latin of a message.
    box->setFont(look::songFont(12));
    box->setWindowTitle(QApplication::applicationDisplayName().isEmpty() ? QApplication::applicationName()
                                                                         : QApplication::applicationDisplayName());
    box->setTextFormat(Qt::PlainText);
    box->setText(displayText(text));
    QPushButton* ok = box->addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    evenMargins(*box);
    box->setWindowModality(Qt::ApplicationModal);
    // A keystroke still on its way when the box appears must not close it.
    new KeyGuard(box.get());
    return box;
}

namespace {

MessageBox::Placement placement = MessageBox::Placement::ByPlatform;

// The program's main window, where a box inside it goes.
QWidget* mainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && qobject_cast<QMainWindow*>(widget) != nullptr) {
            return widget;
        }
    }
    return nullptr;
}

} // namespace

void MessageBox::setPlacement(Placement where) {
    placement = where;
}

void MessageBox::exec(const QString& text) {
    std::unique_ptr<QMessageBox> box = create(text);
    const bool inWindow =
        placement == Placement::InWindow ||
        (placement == Placement::ByPlatform && QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    if (QWidget* host = inWindow ? mainWindow() : nullptr) {
        InWindowBox::exec(std::move(box), *host);
        return;
    }
    box->adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = box->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        box->move(frame.topLeft());
    }
    box->exec();
}

} // namespace desktop
