/*
 * Gives a window a title bar drawn inside its own area, for Wayland sessions. A caller can ask
 * beforehand whether the bar is wanted, or leave a watcher on the window that decides at the first
 * paint, when the real frame margins are known. Constructing the bar does the whole conversion: it
 * makes the window frameless, reserves a strip at the top and filters the window's events. From
 * then on the bar copies no state but the accessible name; title, icon and active colour are read
 * from the window at each repaint.
 */
#include "desktop/ClientTitleBar.h"

#include "desktop/core/DisplayCheck.h"
#include "look/ClassicPalette.h"
#include "look/Fonts.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QWindow>

namespace desktop {

namespace {

using namespace look::classic;

constexpr int kBarHeight = 22;
constexpr QSize kButtonSize(16, 14);
constexpr int kIconSize = 16;

enum class Glyph { Minimise, Close };

// A caption button's glyph, in black on the button face.
QIcon glyphIcon(Glyph glyph) {
    QPixmap pixmap(10, 9);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(kBlack, 1));
    if (glyph == Glyph::Minimise) {
        painter.fillRect(QRect(1, 7, 6, 2), kBlack);
    } else {
        // Each diagonal is drawn twice, the second time one pixel to the right, so the strokes are
        // two pixels wide; they reach x = 8 in the 10-pixel pixmap.
        for (int d = 0; d < 2; ++d) {
            painter.drawLine(QPoint(1 + d, 1), QPoint(7 + d, 7));
            painter.drawLine(QPoint(7 + d, 1), QPoint(1 + d, 7));
        }
    }
    return QIcon(pixmap);
}

QToolButton* captionButton(QWidget* bar, const char* name, const QString& caption, Glyph glyph) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(glyphIcon(glyph));
    button->setIconSize(QSize(10, 9));
    button->setFixedSize(kButtonSize);
    button->setToolTip(caption);
    button->setAccessibleName(caption);
    // Like a desktop's title bar: clicked, never in the tab order.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoFillBackground(true);
    QPalette pal = button->palette();
    pal.setColor(QPalette::Button, kButtonFace);
    button->setPalette(pal);
    return button;
}

// A prefix test, so that variants such as "wayland-egl" count too.
bool onWayland() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

// Waits for the window's first paint (its first configure has come by
// then) and puts a bar in place of Qt's decoration if Qt drew one.
class DecorationWatch final : public QObject {
public:
    // Being a child of the window, the watcher goes with it even if no paint ever comes.
    explicit DecorationWatch(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint) {
            // Removed at once, so that later paints cannot queue the check a second time.
            window_.removeEventFilter(this);
            // Not from inside the window's paint.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QWindow* handle = window_.windowHandle();
                    // A top frame margin above zero shows that Qt drew a decoration; the child
                    // search keeps a window from getting a second bar.
                    if (handle != nullptr && handle->frameMargins().top() > 0 &&
                        window_.findChild<ClientTitleBar*>() == nullptr) {
                        new ClientTitleBar(window_);
                    }
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& window_;
};

} // namespace

// The platform is tested first, so elsewhere the compositor is not asked.
bool ClientTitleBar::wantedBeforeShow() {
    return onWayland() && compositorDrawsTitleBars() == false;
}

void ClientTitleBar::replaceQtDecoration(QWidget& window) {
    if (onWayland()) {
        new DecorationWatch(window);
    }
}

ClientTitleBar::ClientTitleBar(QWidget& window) : QWidget(&window), window_(window) {
    setObjectName(QStringLiteral("TitleBar"));
    setAccessibleName(window.windowTitle());
    setFont(look::songFont(12)); // bold Song is a blur at this size
    minimise_ = captionButton(this, "TitleBarMinimise", QStringLiteral("最小化"), Glyph::Minimise);
    close_ = captionButton(this, "TitleBarClose", QStringLiteral("关闭"), Glyph::Close);
    connect(minimise_, &QToolButton::clicked, &window_, &QWidget::showMinimized);
    // Goes through QWidget::close, so the window's closeEvent can still refuse.
    connect(close_, &QToolButton::clicked, &window_, &QWidget::close);

    // Without the hints of a title bar's buttons: with them, Qt takes the
    // frameless hint back.
    const Qt::WindowFlags frameless =
        (window.windowFlags() &
         ~Qt::WindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)) |
        Qt::FramelessWindowHint;
    if (QWindow* handle = window.windowHandle(); handle != nullptr && window.isVisible()) {
        // Shown under Qt's decoration: the window system's window is told
        // directly (setWindowFlags would hide and remap the window).
        window.overrideWindowFlags(frameless);
        handle->setFlags(frameless);
    } else {
        window.setWindowFlags(frameless);
    }
    const QMargins margins = window.contentsMargins();
    // Added to the margin already there, so the window's layout starts below the bar.
    window.setContentsMargins(margins.left(), margins.top() + kBarHeight, margins.right(), margins.bottom());
    // A fixed-size window grows by the bar's height, so its contents keep theirs: 300 becomes 322.
    // A resizable one keeps its size and gives up the strip.
    if (window.minimumSize() == window.maximumSize() && !window.minimumSize().isEmpty()) {
        window.setFixedSize(window.minimumWidth(), window.minimumHeight() + kBarHeight);
    }
    window.installEventFilter(this);
    // The resize above came before the filter was installed, so the first placement is made by
    // hand.
    follow();
    // A child added to a window already on screen stays hidden until shown.
    show();
}

bool ClientTitleBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::Resize:
            follow();
            break;
        case QEvent::WindowTitleChange:
            setAccessibleName(window_.windowTitle());
            update();
            break;
        case QEvent::WindowIconChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            update();
            break;
        default:
            break;
        }
    }
    // The events are only observed; the window still handles them itself.
    return QWidget::eventFilter(watched, event);
}

// Places the buttons from the right edge, close first because minimise is measured from it. In a
// window 592 wide, close is at x = 574 and minimise at 556, both at y = 4.
void ClientTitleBar::follow() {
    setGeometry(0, 0, window_.width(), kBarHeight);
    const int y = (kBarHeight - kButtonSize.height()) / 2;
    close_->move(width() - 2 - kButtonSize.width(), y);
    minimise_->move(close_->x() - 2 - kButtonSize.width(), y);
    raise();
}

void ClientTitleBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const bool active = window_.isActiveWindow();
    painter.fillRect(rect(), active ? kNavy : kGrey);
    int x = 3;
    const QIcon icon = window_.windowIcon();
    if (!icon.isNull()) {
        icon.paint(&painter, QRect(x, (kBarHeight - kIconSize) / 2, kIconSize, kIconSize));
        x += kIconSize + 4;
    }
    painter.setPen(active ? kWhite : kButtonFace);
    // The title ends 4 pixels before the minimise button. With an icon, x is 23, which leaves 529
    // pixels in a window 592 wide.
    const QRect text(x, 0, minimise_->x() - 4 - x, kBarHeight);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, window_.windowTitle());
}

void ClientTitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (QWindow* handle = window_.windowHandle()) {
            // A Wayland client cannot position its own window, so the drag is handed to the
            // compositor.
            handle->startSystemMove();
        }
    }
    QWidget::mousePressEvent(event);
}

} // namespace desktop
