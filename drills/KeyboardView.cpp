#include "drills/KeyboardView.h"

#include "drills/core/DrillStepper.h"
#include "drills/core/KeyHighlightGeometry.h"
#include "look/XorHighlight.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace drills {

namespace {

constexpr int kStripRows = 32;

// `area` of an RGB888 image, as RGB32.
QImage rgb32Part(const QImage& picture, const QRect& area) {
    QImage part(area.size(), QImage::Format_RGB32);
    for (int row = 0; row < area.height(); ++row) {
        const uchar* in = picture.constScanLine(area.y() + row) + 3 * area.x();
        auto* out = reinterpret_cast<QRgb*>(part.scanLine(row));
        for (int x = 0; x < area.width(); ++x, in += 3) {
            out[x] = qRgb(in[0], in[1], in[2]);
        }
    }
    return part;
}

// Whether `transform` moves by whole device pixels and does nothing else.
bool wholePixelShift(const QTransform& transform) {
    return transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx()) &&
           transform.dy() == std::floor(transform.dy());
}

} // namespace

KeyboardView::KeyboardView(const DrillStepper& stepper, QWidget* parent) : QWidget(parent), stepper_(stepper) {
    setObjectName(QStringLiteral("Image1"));
    setGeometry(kKeyboardLeft, kKeyboardTop, kKeyboardWidth, kKeyboardHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void KeyboardView::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void KeyboardView::compactPicture() {
    if (picture_.format() != QImage::Format_RGB32 || picture_.devicePixelRatio() != 1.0 || devicePixelRatioF() != 1.0) {
        return;
    }
    // By hand, row by row: QImage's own conversion of a picture this size
    // runs on Qt's pooled threads.
    QImage compact(picture_.size(), QImage::Format_RGB888);
    for (int y = 0; y < picture_.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(picture_.constScanLine(y));
        uchar* out = compact.scanLine(y);
        for (int x = 0; x < picture_.width(); ++x, out += 3) {
            out[0] = static_cast<uchar>(qRed(in[x]));
            out[1] = static_cast<uchar>(qGreen(in[x]));
            out[2] = static_cast<uchar>(qBlue(in[x]));
        }
    }
    picture_ = std::move(compact);
}

void KeyboardView::render(QPainter& painter) const {
    if (!picture_.isNull()) {
        // On a scaled screen the picture is stretched to device pixels;
        // smoothly, so the key caps keep clean edges instead of blocks.
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        drawPicture(painter);
        painter.restore();
    } else {
        painter.fillRect(QRect(0, 0, kKeyboardWidth, kKeyboardHeight), Qt::lightGray);
    }
    for (int id : stepper_.visibleHighlights()) {
        const HighlightRect& r = highlightRect(id);
        look::paintXorHighlight(painter, QRect(r.left - kKeyboardLeft, r.top - kKeyboardTop, r.width, r.height));
    }
}

void KeyboardView::drawPicture(QPainter& painter) const {
    if (picture_.format() != QImage::Format_RGB888) {
        painter.drawImage(0, 0, picture_);
        return;
    }
    if (picture_.devicePixelRatio() != 1.0 || !wholePixelShift(painter.deviceTransform())) {
        QImage whole = rgb32Part(picture_, picture_.rect());
        whole.setDevicePixelRatio(picture_.devicePixelRatio());
        painter.drawImage(0, 0, whole);
        return;
    }
    const QRect area =
        painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() & picture_.rect() : picture_.rect();
    for (int top = area.top(); top <= area.bottom(); top += kStripRows) {
        const QRect strip(area.left(), top, area.width(), std::min(kStripRows, area.bottom() + 1 - top));
        painter.drawImage(strip.topLeft(), rgb32Part(picture_, strip));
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
