#include "look/XorHighlight.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>

#include <algorithm>

namespace look {

namespace {

// The corner ellipse measures a quarter of the smaller side (9 x 9 for a
// 39-pixel key). With antialiasing off, drawRoundedRect with radii of half
// that, rounded down, fills exactly those corner pixels.
int cornerRadius(const QSize& size) {
    return (std::min(size.width(), size.height()) / 4) / 2;
}

void paintRoundedRect(QPainter& painter, const QRect& rect) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const int radius = cornerRadius(rect.size());
    painter.drawRoundedRect(rect, radius, radius);
}

// The pixels drawRoundedRect fills for a rectangle of `size` at the origin,
// as rows of spans: drawn once per size into an image and read back, so the
// shape is the raster engine's own to the pixel.
QRegion shapeOf(const QSize& size) {
    static QHash<QSize, QRegion> shapes;
    if (const auto found = shapes.constFind(size); found != shapes.cend()) {
        return *found;
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        paintRoundedRect(painter, QRect(QPoint(0, 0), size));
    }
    QRegion shape;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        while (x < image.width()) {
            while (x < image.width() && qRed(row[x]) == 0) {
                ++x;
            }
            const int start = x;
            while (x < image.width() && qRed(row[x]) != 0) {
                ++x;
            }
            if (x > start) {
                shape += QRect(start, y, x - start, 1);
            }
        }
    }
    shapes.insert(size, shape);
    return shape;
}

} // namespace

void paintXorHighlight(QPainter& painter, const QRect& rect) {
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    if (painter.deviceTransform().type() <= QTransform::TxTranslate) {
        // On an unscaled device: the shape's few rectangles filled, the same
        // pixels as the path, without rasterising the path on every key.
        for (const QRect& span : shapeOf(rect.size())) {
            painter.fillRect(span.translated(rect.topLeft()), Qt::white);
        }
    } else {
        // Scaled: the corners are rasterised at the device's resolution.
        paintRoundedRect(painter, rect);
    }
    painter.restore();
}

} // namespace look
