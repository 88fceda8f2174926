// CoverableAccessible: Qt's plain widget interface for a control of the main
// window, except that a control a panel covers (Coverage) or that is hidden
// is not showing and offers a screen reader no action: a reader's review
// does not read a view the learner cannot see, and its focus and press
// actions cannot reach a control behind the view in front.
//
// Used for the window's plain widgets (the client area, the keyboard
// picture) and, through LabelAccessible, ButtonAccessible, PanelAccessible
// and FieldAccessible (PracticeFieldAccessible, DrillInputAccessible), for
// its labels, buttons, panels and fields; the controls of a dialog keep
// Qt's own interfaces.
#pragma once

#include <QAccessibleWidget>

namespace accessibility {

class CoverableAccessible : public QAccessibleWidget {
public:
    explicit CoverableAccessible(QWidget* widget, QAccessible::Role role = QAccessible::Client);

    QAccessible::State state() const override;
    // No action at all while the control is not shown; Qt's own otherwise.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

} // namespace accessibility
