// ReplayedAltFilter: keeps a tap of the Alt key opening the menu bar, also
// while a screen reader runs, however late the reader lets the keys go.
//
// With a screen reader, Qt's accessibility bridge holds back every key
// press and release that reaches a window until the reader has seen it, then
// posts a copy of it to the window again (no longer spontaneous), in the
// order the keys came. Only the shortcut check that goes before a press
// (QEvent::ShortcutOverride) is not held back, and the menu bar arms its Alt
// handling on it, then watches every key and mouse event of the application
// for the release. So the real events and the copies come to the menu bar
// interleaved, and how they interleave depends on how fast the reader is:
// the real tap armed the menu bar, and a copy of a key typed before it, or
// a real key typed after it, arriving before the copy of the release,
// disarmed it again (under load the bridge can lag by far more than the
// keys' spacing), or a real Alt after Escape acted before the Escape's copy.
//
// So once the filter has seen the bridge's copies, the menu bar sees no
// Alt at all: neither the real shortcut checks nor the copies. The tap is
// judged in the copies' order alone: a copy of an Alt press followed by the
// copy of its release, with no other key's copy between, is a tap, and the
// filter then hands the menu bar an Alt tap of its own (the shortcut check
// and the release, sent at once, so nothing can come between). Real keys no
// longer matter to it.
//
// Before any copy is seen (no screen reader, or none yet) every key passes
// unchanged; a real Alt that passed then is not tapped again by its copies.
// A key that reaches a widget as it came shows that nothing is held back
// (the reader has gone): from then on keys pass unchanged again, and a real
// Alt whose shortcut check was kept back taps the menu bar at its release.
// Nothing else in the program wants a lone Alt key; every other key passes.
#pragma once

#include <QObject>

class QWidget;

namespace accessibility {

class ReplayedAltFilter final : public QObject {
    Q_OBJECT
public:
    // Watches the whole application for as long as `parent` lives.
    explicit ReplayedAltFilter(QObject* parent);
    ~ReplayedAltFilter() override;

    // True for a copy of an Alt (or Meta) press or release posted to a
    // window, as the accessibility bridge replays it.
    static bool isReplayedAlt(const QObject& receiver, const QEvent& event);

    // Hands the menu bar of `window` an Alt tap: the shortcut check, the
    // press and the release, sent at once (F10 opens the menu bar so too).
    void tapMenuBar(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onShortcutCheck(const QEvent& event);
    bool onCopy(QObject& window, const QEvent& event);
    void onKeyAsItCame(const QEvent& event);
    bool onReleaseAtWindow(QObject& window, const QEvent& event);

    bool bridgeReplays_ = false;  // copies are coming: the menu bar gets Alt from here only
    bool passedAlt_ = false;      // the menu bar had a real Alt tap whose copies are not seen yet
    bool realAltKept_ = false;    // a real Alt's shortcut check was kept from the menu bar
    bool realAltTapping_ = false; // that Alt came through as it was: its release taps
    bool copiedAltDown_ = false;  // a copy of an Alt press, no other key's copy since
    bool copiedAltActed_ = false; // ... of a press that the menu bar had for real
    bool sending_ = false;        // our own tap is on its way
};

} // namespace accessibility
