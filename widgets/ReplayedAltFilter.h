// ReplayedAltFilter: keeps a tap of the Alt key opening the menu bar, also
// while a screen reader runs.
//
// With a screen reader, Qt's accessibility bridge holds back every key
// press and release that reaches a window until the reader has seen it, then
// posts a copy of it to the window again (no longer spontaneous), in the
// order the keys came. Only the shortcut check that goes before a press
// (QEvent::ShortcutOverride) is not held back, and the menu bar arms its Alt
// handling on it.
//
// - A lone Alt tap: the menu bar acts on the real tap and switches its
//   keyboard mode on; the copied press would arm its Alt handling anew and
//   the copied release switch the mode off again, so the filter drops those
//   copies of Alt presses and releases.
// - An Alt that follows keys still held back (Escape and at once Alt, to
//   close the menus and open them again): acting on the real tap would put
//   the Alt before the Escape, and the tap closed the menu bar instead of
//   opening it. So while the bridge still owes a copy of an earlier key, the
//   filter keeps the real Alt press's shortcut check from the menu bar and
//   lets the copies of that Alt through instead, which then come after the
//   keys before it. Limit: the menu bar watches the keys from the copy of
//   the press on, and sees a real key typed before the copy of the release
//   ahead of the bridge; such a key lets the tap go, as it would between a
//   real press and release.
//
// Which keys the bridge still owes is judged from what the filter sees: the
// shortcut check of each real press at a window, the copies, and a key that
// reaches a widget as it came (then nothing is held back: no screen reader
// runs). A key the reader keeps for itself is never copied; it is forgotten
// after two seconds. Nothing else in the program wants a lone Alt key; every
// other key passes unchanged.
#pragma once

#include <QObject>

#include <chrono>
#include <deque>
#include <vector>

namespace widgets {

class ReplayedAltFilter final : public QObject {
    Q_OBJECT
public:
    // Watches the whole application for as long as `parent` lives.
    explicit ReplayedAltFilter(QObject* parent);
    ~ReplayedAltFilter() override;

    // True for a copy of an Alt (or Meta) press or release posted to a
    // window, as the accessibility bridge replays it.
    static bool isReplayedAlt(const QObject& receiver, const QEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Clock = std::chrono::steady_clock;
    struct OwedKey {
        int key;
        bool altHeld; // the real Alt was kept from the menu bar: its copies count
        Clock::time_point at;
    };

    void forgetStale(Clock::time_point now);
    // Takes the key's entry (and the earlier ones the bridge will not copy
    // any more) off the presses still owed; whether its Alt was held.
    bool takePress(int key, Clock::time_point now);
    bool takeRelease(int key);

    bool bridgeReplays_ = false;
    std::deque<OwedKey> pressesOwed_;   // real presses not copied yet
    std::vector<OwedKey> releasesOwed_; // copied presses whose release is not copied yet
};

} // namespace widgets
