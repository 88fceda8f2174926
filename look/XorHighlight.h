// paintXorHighlight: inverts a key cap in place. Fills a rounded rectangle
// with white in exclusive-or mode, no outline, antialiasing off; the corner
// ellipse is a quarter of the smaller side on both axes. Painting the same
// rectangle twice restores the pixels, so a repaint starts from the picture.
#pragma once

class QPainter;
class QRect;

namespace look {

void paintXorHighlight(QPainter& painter, const QRect& rect);

} // namespace look
