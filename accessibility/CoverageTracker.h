// CoverageTracker: keeps what a screen reader was told of the main window's
// controls equal to what the learner sees, whenever what is covered changes
// (a panel shown or hidden, the cover laid over the picture, the focus
// moved), and keeps what is not shown out of reach.
//
// A reader such as Orca keeps its own copy of each control's states and
// updates it only from state-changed events. Qt tells it "showing" only for
// the one widget shown or hidden, never "visible", and nothing at all for
// the controls of a panel that comes with it or for a control a panel
// covers (Coverage). So after each such change the tracker works out, for
// every control under its root, whether it is shown (isShown) and, where
// that changed, tells the reader "showing" and "visible" (and "focusable",
// below) itself, over Qt's own connection to the accessibility bus. Qt, for
// its part, tells "showing" of every control shown with its panel, also of
// one that lies under another (the seconds counter under the clock): the
// tracker takes that back after Qt has sent it.
//
// A control that is not shown is taken out of the tab order (its focus
// policy is NoFocus until it is shown again); together with the interfaces
// of CoverableAccessible, which offer no focus or press action while a
// control is not shown, nothing covered takes the focus from Tab, the mouse
// or a reader. The program's own moves of the focus still reach it (F3
// gives the covered drill input the keys), and the focused control always
// counts as shown.
//
// Limits: it watches one root widget and the controls in it; controls made
// after it should be followed by a call of refresh() (their states are
// taken as a reader would first read them). Dialogs are windows of their
// own and are not watched.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QWidget;

namespace accessibility {

class CoverageTracker final : public QObject {
    Q_OBJECT
public:
    explicit CoverageTracker(QWidget* root);
    ~CoverageTracker() override;

    // Works out what is shown now and tells what changed.
    void refresh();

signals:
    // What the tracker told a reader of `control` beyond Qt's own events:
    // the state ("showing", "visible", "focusable") and its new value.
    void stateTold(QObject* control, const QString& state, bool value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Known {
        bool shown = false;
        Qt::FocusPolicy policy = Qt::NoFocus; // the control's own
    };

    // Follows one control; true when what a reader was told changed.
    bool follow(QWidget* control, bool shown);
    void tell(QObject* control, const QString& state, bool value);

    QPointer<QWidget> root_;
    QHash<QWidget*, Known> known_;
    QSet<QWidget*> toldShowing_; // shown since the last refresh: Qt told "showing"
    bool refreshing_ = false;
    bool refreshQueued_ = false;
};

} // namespace accessibility
