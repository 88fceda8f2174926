// ClientTitleBar: the window's own title bar, for a Wayland compositor that
// draws none (mutter, or one that leaves the decoration to the client).
// Qt 6.4 would draw its own there, with a maximise button on a window of
// fixed size (mutter then sends the window to the corner) and no way to
// leave the button out; so the window goes frameless and this bar, in the
// classic caption's colours, offers what the window can do: its icon and
// title, minimise and close. A press on it moves the window (the
// compositor's interactive move).
//
// Limits: for a top-level window of fixed size that is not yet shown, or
// one already shown under Qt's own decoration (then it takes Qt's place);
// the window's layout keeps clear of the bar through the window's top
// contents margin, which the window's own size must include.
#pragma once

#include <QWidget>

class QToolButton;

namespace desktop {

class ClientTitleBar final : public QWidget {
    Q_OBJECT
public:
    // Whether the window needs a bar of its own before it is shown: on
    // Wayland, where the compositor checked at start-up offers no title
    // bar of its own.
    static bool wantedBeforeShow();
    // Watches `window` (not shown yet): if Qt turns out to draw its own
    // title bar on it (the compositor chose to leave it to the client),
    // a bar of this kind takes its place at once.
    static void replaceQtDecoration(QWidget& window);

    explicit ClientTitleBar(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void follow();

    QWidget& window_;
    QToolButton* minimise_;
    QToolButton* close_;
};

} // namespace desktop
