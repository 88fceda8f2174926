#include "drills/KeyboardView.h"

#include "drills/core/DrillStepper.h"
#include "drills/core/KeyHighlightGeometry.h"
#include "look/XorHighlight.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <iterator>

namespace drills {

KeyboardView::KeyboardView(const DrillStepper& stepper, QWidget* parent) : QWidget(parent), stepper_(stepper) {
    setObjectName(QStringLiteral("Image1"));
    setGeometry(kKeyboardLeft, kKeyboardTop, kKeyboardWidth, kKeyboardHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void KeyboardView::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void KeyboardView::render(QPainter& painter) const {
    if (!picture_.isNull()) {
        // On a scaled screen the picture is stretched to device pixels;
        // smoothly, so the key caps keep clean edges instead of blocks.
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(0, 0, picture_);
        painter.restore();
    } else {
        painter.fillRect(QRect(0, 0, kKeyboardWidth, kKeyboardHeight), Qt::lightGray);
    }
    for (int id : stepper_.visibleHighlights()) {
        const HighlightRect& r = highlightRect(id);
        look::paintXorHighlight(painter, QRect(r.left - kKeyboardLeft, r.top - kKeyboardTop, r.width, r.height));
    }
}

void KeyboardView::refreshHighlights() {
    const std::vector<int> lit = stepper_.visibleHighlights();
    std::vector<int> changed;
    std::set_symmetric_difference(painted_.begin(), painted_.end(), lit.begin(), lit.end(),
                                  std::back_inserter(changed));
    QRegion dirty;
    for (int id : changed) {
        const HighlightRect& r = highlightRect(id);
        dirty += QRect(r.left - kKeyboardLeft, r.top - kKeyboardTop, r.width, r.height);
    }
    if (!dirty.isEmpty()) {
        update(dirty);
    }
}

void KeyboardView::paintEvent(QPaintEvent* event) {
    // Only the dirty region, one rectangle of it at a time; painting the
    // picture and the highlights within each keeps every pixel right. Within
    // one rectangle the raster engine copies the picture's rows. Through a
    // clip of several rectangles it would fill the picture span by span, and
    // a region of many spans (the keys of a fast typist merged into one
    // repaint) it hands to Qt's pooled worker threads, two more threads for
    // nothing.
    QPainter painter(this);
    for (const QRect& rect : event->region()) {
        painter.setClipRect(rect);
        render(painter);
    }
    painted_ = stepper_.visibleHighlights();
}

} // namespace drills
