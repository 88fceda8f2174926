/*
 * exec() shows what create() builds and blocks in the box's own event loop until it closes; the
 * box, with the key guard it owns as a child, is destroyed on return.
 */
#include "desktop/MessageBox.h"

#include "desktop/KeyGuard.h"
#include "look/Fonts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace desktop {

QString MessageBox::displayText(const QString& text) {
    QString shown = text;
    // Pairs go first: replacing single returns first would turn "a\r\nb" into "a\n\nb", an extra
    // blank line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar(13), QChar(10));
    return shown;
}

std::unique_ptr<QMessageBox> MessageBox::create(const QString& text) {
    auto box = std::make_unique<QMessageBox>();
    box->setIcon(QMessageBox::NoIcon);
    // One face for the Chinese and the Latin of a message.
    box->setFont(look::songFont(12));
    box->setWindowTitle(QApplication::applicationDisplayName().isEmpty() ? QApplication::applicationName()
                                                                         : QApplication::applicationDisplayName());
    // Without this Qt guesses the format, and text that looks like HTML would lose its tags.
    box->setTextFormat(Qt::PlainText);
    box->setText(displayText(text));
    QPushButton* ok = box->addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->setWindowModality(Qt::ApplicationModal);
    // A keystroke still on its way when the box appears must not close it.
    new KeyGuard(box.get());
    return box;
}

void MessageBox::exec(const QString& text) {
    std::unique_ptr<QMessageBox> box = create(text);
    // The box is not shown yet, so it must be given its final size before the centring reads it.
    box->adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = box->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        box->move(frame.topLeft());
    }
    box->exec();
}

} // namespace desktop
