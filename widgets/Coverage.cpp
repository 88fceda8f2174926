/*
 * Decides whether a widget is hidden from view by climbing from it towards its window, testing at
 * every level for clipping by the parent and for a sibling on top.
 */
#include "widgets/Coverage.h"

#include <QWidget>

namespace widgets {

namespace {

// True when a visible sibling stacked above `widget` spans `area`, given in
// the parent's coordinates.
bool coveredBySibling(const QWidget* widget, const QRect& area) {
    const QWidget* parent = widget->parentWidget();
    const QObjectList& siblings = parent->children();
    // Qt keeps children in stacking order, so only later entries can lie above this one.
    const auto self = siblings.indexOf(const_cast<QWidget*>(widget));
    for (auto i = self + 1; i < siblings.size(); ++i) {
        const auto* sibling = qobject_cast<const QWidget*>(siblings.at(i));
        // One sibling must span the whole area; two that each cover half do not count.
        if (sibling != nullptr && !sibling->isWindow() && sibling->isVisible() && sibling->geometry().contains(area)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool isCovered(const QWidget* widget) {
    // A focused widget counts as uncovered wherever it lies.
    if (widget == nullptr || widget->hasFocus()) {
        return false;
    }
    for (const QWidget* w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (parent == nullptr) {
            break;
        }
        const QRect shown = w->geometry() & parent->rect();
        if (shown.isEmpty() || coveredBySibling(w, shown)) {
            return true;
        }
    }
    return false;
}

} // namespace widgets
