// ReaderCopy: what a screen reader that keeps its own copy of the states
// (Orca) knows of the window's controls, in the test process: the states
// read once, then changed only by what the program tells a reader: "showing"
// for each widget Qt shows or hides, and what the window's CoverageTracker
// tells beyond that ("showing", "visible", "focusable"). differences()
// compares that copy with the states read afresh.
//
// Limits: on the offscreen platform Qt has no accessibility bridge and
// sends no accessibility events at all; the copy takes Qt's "showing" from
// the Show and Hide events that Qt's own show and hide events follow, and
// leaves the focus and the check marks, which only Qt's events tell, to the
// end-to-end test reader_cache, which keeps its copy from the real bus.
#pragma once

#include <QHash>
#include <QObject>

#include <string>
#include <vector>

class QAccessibleInterface;
class QWidget;

namespace app {
class TForm1;
}

class ReaderCopy final : public QObject {
public:
    explicit ReaderCopy(app::TForm1& form);
    ~ReaderCopy() override;

    // Where the copy and a fresh reading differ, a line each.
    std::vector<std::string> differences() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Kept {
        bool showing = false;
        bool visible = false;
        bool focusable = false;
    };

    static Kept fresh(QAccessibleInterface* iface);
    void told(QObject* control, const QString& state, bool value);
    QList<QWidget*> watched() const;

    app::TForm1& form_;
    QHash<QObject*, Kept> kept_;
};
