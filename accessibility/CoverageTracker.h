// CoverageTracker: keeps what a screen reader was told of the main window's
// controls equal to what the learner sees, whenever what is covered changes
// (a panel shown or hidden, the cover over the picture, the focus moved),
// and keeps what is not shown out of reach: it tells the reader "showing",
// "visible" and "focusable" itself where they changed (also taking back
// Qt's "showing" of a control under a panel), and gives an unshown control
// focus policy NoFocus until it is shown. The program's own focus moves
// still reach it; the focused control always counts as shown.
//
// Limits: one root widget and the controls in it; controls made after it
// are followed after a call of refresh(). Dialogs are not watched.
// Why: docs/investigations.md, "A reader's kept copy".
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
