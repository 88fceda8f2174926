// ReplayedAltFilter: an Alt tap opens the menu bar also while a screen
// reader holds back and replays the keys, however late it replays them.
//
// Until the first replayed key, every key passes unchanged. From then on
// the menu bar sees no Alt of its own: a replayed Alt press followed by its
// replayed release, with no other key between, is a tap, and the filter
// hands the menu bar one tap of its own (tapMenuBar). A key that arrives
// as it came (the reader has gone) lets keys pass unchanged again. Every
// other key passes.
//
// Why: docs/investigations.md, "The Alt tap under a screen reader".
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
