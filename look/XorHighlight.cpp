#include "look/XorHighlight.h"

#include <QPainter>
#include <QRect>

#include <algorithm>

namespace look {

void paintXorHighlight(QPainter& painter, const QRect& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The corner ellipse measures a quarter of the smaller side (9 x 9 for a
    // 39-pixel key). With antialiasing off, drawRoundedRect with radii of
    // half that, rounded down, fills exactly those corner pixels.
    const int radius = (std::min(rect.width(), rect.height()) / 4) / 2;
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

} // namespace look
