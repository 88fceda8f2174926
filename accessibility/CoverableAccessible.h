// CoverableAccessible: Qt's plain widget interface for a control of the main
// window, except that it is not showing while a panel covers it (Coverage),
// so a screen reader's review does not read a view the learner cannot see.
//
// Used for the window's plain widgets (the client area, the keyboard
// picture) and, through LabelAccessible, PanelAccessible and
// DrillInputAccessible, for its labels, panels and the drill input; the
// controls of a dialog keep Qt's own interfaces.
#pragma once

#include <QAccessibleWidget>

namespace accessibility {

class CoverableAccessible : public QAccessibleWidget {
public:
    explicit CoverableAccessible(QWidget* widget, QAccessible::Role role = QAccessible::Client);

    QAccessible::State state() const override;
};

} // namespace accessibility
