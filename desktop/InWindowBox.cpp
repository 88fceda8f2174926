#include "desktop/InWindowBox.h"

#include "look/ClassicPalette.h"
#include "look/Fonts.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace desktop {

namespace {

bool up = false;

// The height of the title strip: the classic caption's.
constexpr int kTitleHeight = 18;

} // namespace

InWindowBox::InWindowBox(QWidget& host, QFrame& frame) : host_(host), frame_(frame) {}

bool InWindowBox::inWindowBoxUp() {
    return up;
}

bool InWindowBox::outsideTheBox(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget != nullptr && widget->window() == &host_ && widget != &frame_ && !frame_.isAncestorOf(widget);
}

bool InWindowBox::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Shortcut:
        return true; // no menu key, no Ctrl+Q while the box is up
    case QEvent::Close:
        if (watched == &host_) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // A key the box's button did not take, passed on to the window (an
        // Alt for its menu bar), and a click beside the box go nowhere.
        if (outsideTheBox(watched)) {
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void InWindowBox::exec(std::unique_ptr<QMessageBox> owned, QWidget& host) {
    // The control that had the focus gets it back when the box is gone.
    const QPointer<QWidget> hadFocus = QApplication::focusWidget();
    QWidget layer(&host);
    layer.setObjectName(QStringLiteral("MessageBoxLayer"));
    layer.setGeometry(host.rect());
    auto* frame = new QFrame(&layer);
    frame->setObjectName(QStringLiteral("MessageBoxFrame"));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, look::classic::kButtonFace);
    frame->setPalette(pal);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    QMessageBox& box = *owned;
    auto* title = new QLabel(box.windowTitle(), frame);
    title->setObjectName(QStringLiteral("MessageBoxTitle"));
    title->setFixedHeight(kTitleHeight);
    title->setIndent(4);
    title->setAutoFillBackground(true);
    title->setFont(look::songFont(12)); // bold Song is a blur at this size
    QPalette titlePal = title->palette();
    titlePal.setColor(QPalette::Window, look::classic::kNavy);
    titlePal.setColor(QPalette::WindowText, look::classic::kWhite);
    title->setPalette(titlePal);
    layout->addWidget(title);
    box.setParent(frame, Qt::Widget);
    layout->addWidget(owned.release()); // the frame owns it now
    frame->adjustSize();
    const QSize size = frame->size();
    frame->move(std::max(0, (host.width() - size.width()) / 2), std::max(0, (host.height() - size.height()) / 2));

    InWindowBox guard(host, *frame);
    qApp->installEventFilter(&guard);
    up = true;
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    layer.show();
    layer.raise();
    box.show();
    if (QPushButton* button = box.defaultButton()) {
        button->setFocus(Qt::OtherFocusReason);
    }
    if (box.isVisible()) {
        loop.exec(QEventLoop::DialogExec);
    }
    up = false;
    qApp->removeEventFilter(&guard);
    // The focus leaves the box before it goes (a key's release still on its
    // way is delivered to the window's focus widget).
    if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && frame->isAncestorOf(focused)) {
        focused->clearFocus();
    }
    layer.hide();
    if (hadFocus != nullptr && !frame->isAncestorOf(hadFocus)) {
        hadFocus->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace desktop
