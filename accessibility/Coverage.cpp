#include "accessibility/Coverage.h"

#include <QRegion>
#include <QWidget>

namespace accessibility {

namespace {

// The share of its area a control must show to count as showing: a label of
// which a sliver shows beside a panel cannot be read.
constexpr int kShowingPercent = 50;

qint64 areaOf(const QRegion& region) {
    qint64 area = 0;
    for (const QRect& r : region) {
        area += static_cast<qint64>(r.width()) * r.height();
    }
    return area;
}

// True when the visible siblings stacked above `widget` leave less than the
// showing share of `area` (in the parent's coordinates) uncovered.
bool coveredBySiblings(const QWidget* widget, const QRect& area) {
    const QWidget* parent = widget->parentWidget();
    const QObjectList& siblings = parent->children();
    const auto self = siblings.indexOf(const_cast<QWidget*>(widget));
    QRegion uncovered(area);
    for (auto i = self + 1; i < siblings.size() && !uncovered.isEmpty(); ++i) {
        const auto* sibling = qobject_cast<const QWidget*>(siblings.at(i));
        if (sibling != nullptr && !sibling->isWindow() && sibling->isVisible()) {
            uncovered -= sibling->geometry();
        }
    }
    const qint64 whole = static_cast<qint64>(area.width()) * area.height();
    return areaOf(uncovered) * 100 < whole * kShowingPercent;
}

} // namespace

bool isCovered(const QWidget* widget) {
    if (widget == nullptr || widget->hasFocus()) {
        return false;
    }
    for (const QWidget* w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (parent == nullptr) {
            break;
        }
        const QRect shown = w->geometry() & parent->rect();
        if (shown.isEmpty() || coveredBySiblings(w, shown)) {
            return true;
        }
    }
    return false;
}

bool isShown(const QWidget* widget) {
    return widget != nullptr && widget->isVisible() && !isCovered(widget);
}

} // namespace accessibility
