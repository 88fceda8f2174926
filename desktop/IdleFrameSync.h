// IdleFrameSync: lets a window's next frame reach an X server without first
// waiting for the server to answer.
//
// On X, Qt hands each frame to the server through shared memory, and before
// it paints over a part of it that the server may still be reading (one it
// sent since it last heard from the server) it asks the server a question
// and waits for the answer: a round trip between a key and its pixels. The
// drill's keys repaint what the key before repainted (the prompt, the lit
// key cap), so each key paid it. This helper has Qt ask that question once
// the program is idle after each frame of the window (by starting and
// ending an empty paint of the window, which is where Qt checks), so the
// next key's frame finds nothing outstanding and goes straight out.
//
// It follows the frames Qt sends for the window's updates and for the
// exposes of its window (the first frame, one after it was uncovered).
// Only on the xcb platform and for a window without an alpha channel:
// starting a paint of a window with one clears it, and other platforms
// swap or clear buffers there. A frame sent otherwise (a synchronous
// repaint) is not followed; Qt then waits as before.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

class QWidget;

namespace desktop {

class IdleFrameSync final : public QObject {
    Q_OBJECT
public:
    // Follows the frames of the top-level `window` for as long as it lives.
    explicit IdleFrameSync(QWidget* window);

    // Whether it acts on `window` here: the xcb platform, no alpha channel.
    static bool appliesTo(const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindowHandle();
    void syncNow();

    QWidget* window_;
    QPointer<QWindow> handle_; // the window that shows it, once there is one
    bool scheduled_ = false;
};

} // namespace desktop
