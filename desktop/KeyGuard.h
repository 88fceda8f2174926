// KeyGuard: keeps a freshly shown window deaf to the keyboard for a moment.
//
// A learner who finishes a row at speed often has one more keystroke on its
// way (a space, an Enter) when a message box appears; without a guard that
// keystroke presses the box's button before the message is read. The guard
// swallows key presses and releases aimed at the window or any of its children
// for a fixed time after each show; mouse clicks pass at once. It measures
// real time (QElapsedTimer), so a test waits past the guard rather than
// pretending to.
#pragma once

#include <QElapsedTimer>
#include <QObject>

class QWidget;

namespace desktop {

class KeyGuard final : public QObject {
    Q_OBJECT

public:
    // How long after each show the window ignores the keyboard.
    static constexpr int kGuardMilliseconds = 300;

    // Guards window; the guard is a child of window and lives as long as it.
    explicit KeyGuard(QWidget* window);

    // True while key events to the window are still being swallowed.
    bool guarding() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QElapsedTimer sinceShown_;
};

} // namespace desktop
