// ReplayedAltFilter: keeps a tap of the Alt key opening the menu bar, also
// while a screen reader runs.
//
// With a screen reader, Qt's accessibility bridge holds back every key
// press and release that reaches a window until the reader has seen it, then
// posts a copy of it to the window again (no longer spontaneous). The menu
// bar has already seen the real Alt tap and switched its keyboard mode on;
// the copied press arms its Alt handling anew and the copied release
// switches the mode off again, so the focus went to the menu bar and straight
// back to the field (a quick Alt tap opened the menus about one time in
// three under Orca). The filter drops those copies of Alt presses and
// releases; nothing else in the program wants a lone Alt key. Every other
// key passes unchanged.
#pragma once

#include <QObject>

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
};

} // namespace widgets
