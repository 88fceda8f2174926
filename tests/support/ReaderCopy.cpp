/*
 * Keeps the state a screen reader would remember for the widgets inside the window, and compares
 * it with what they report now. The constructor reads each widget once; from then on the copy
 * changes only through Show and Hide events and the tracker's stateTold signal. differences()
 * reads the widgets afresh, so what it lists are changes that neither of those announced.
 */
#include "support/ReaderCopy.h"

#include "accessibility/CoverageTracker.h"
#include "app/TForm1.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <sstream>

ReaderCopy::ReaderCopy(app::TForm1& form) : form_(form) {
    for (QWidget* widget : watched()) {
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget)) {
            kept_.insert(widget, fresh(iface));
        }
    }
    // Installed after the window's tracker, it sees each event first, as
    // Qt's own "showing" goes out before the tracker's.
    qApp->installEventFilter(this);
    // Without a tracker in the window, Show and Hide events alone update the copy.
    if (auto* tracker = form_.client()->findChild<accessibility::CoverageTracker*>()) {
        connect(tracker, &accessibility::CoverageTracker::stateTold, this,
                [this](QObject* control, const QString& state, bool value) { told(control, state, value); });
    }
}

ReaderCopy::~ReaderCopy() {
    qApp->removeEventFilter(this);
}

QList<QWidget*> ReaderCopy::watched() const {
    QList<QWidget*> widgets = form_.client()->findChildren<QWidget*>();
    // Widgets that are windows of their own are left out, though findChildren returns them too.
    widgets.removeIf([](const QWidget* w) { return w->isWindow(); });
    return widgets;
}

ReaderCopy::Kept ReaderCopy::fresh(QAccessibleInterface* iface) {
    const QAccessible::State s = iface->state();
    // Both flags start from this one value but can part later, since Show and Hide events set only
    // showing.
    const bool shown = !s.invisible && !s.offscreen;
    return Kept{shown, shown, bool(s.focusable)};
}

bool ReaderCopy::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        if (const auto kept = kept_.find(watched); kept != kept_.end()) {
            kept->showing = event->type() == QEvent::Show;
        }
    }
    // The event is only observed and goes on to its receiver.
    return QObject::eventFilter(watched, event);
}

void ReaderCopy::told(QObject* control, const QString& state, bool value) {
    const auto kept = kept_.find(control);
    if (kept == kept_.end()) {
        return; // a reader reads it afresh when it first comes to it
    }
    if (state == QLatin1String("showing")) {
        kept->showing = value;
    } else if (state == QLatin1String("visible")) {
        kept->visible = value;
    } else if (state == QLatin1String("focusable")) {
        kept->focusable = value;
    }
}

std::vector<std::string> ReaderCopy::differences() const {
    std::vector<std::string> found;
    for (QWidget* widget : watched()) {
        const auto kept = kept_.constFind(widget);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        // Widgets created after the constructor ran have no copy to compare and are skipped.
        if (iface == nullptr || kept == kept_.constEnd()) {
            continue;
        }
        const Kept now = fresh(iface);
        std::ostringstream line;
        const auto compare = [&line](const char* state, bool copy, bool read) {
            if (copy != read) {
                // "showing kept, not read" means the copy still says true while the widget now
                // reports false.
                line << " " << state << (copy ? " kept, not read" : " read, not kept");
            }
        };
        compare("showing", kept->showing, now.showing);
        compare("visible", kept->visible, now.visible);
        compare("focusable", kept->focusable, now.focusable);
        if (!line.str().empty()) {
            found.push_back(widget->metaObject()->className() + std::string(" ") + widget->objectName().toStdString() +
                            ":" + line.str());
        }
    }
    return found;
}
