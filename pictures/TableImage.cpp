/*
 * Paints an image pixel by pixel from rows of characters that index a colour table. The first row
 * sets the width: longer rows are cut, shorter ones end in transparent pixels.
 */
#include "pictures/TableImage.h"

#include <QImage>

namespace pictures {

QImage imageFromTable(std::span<const std::uint32_t> colours, std::span<const std::string_view> rows) {
    if (rows.empty() || rows.front().empty()) {
        return {};
    }
    const int width = static_cast<int>(rows.front().size());
    QImage image(width, static_cast<int>(rows.size()), QImage::Format_ARGB32);
    // A new QImage's pixels are uninitialised, and the loop skips some.
    image.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        const std::string_view row = rows[static_cast<std::size_t>(y)];
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width && static_cast<std::size_t>(x) < row.size(); ++x) {
            // 'c' gives index 3. The character just before 'a' would wrap round to 0, so the test
            // for >= 'a' below is needed as well as the bound.
            const std::size_t index = row[x] == '.' ? 0 : static_cast<std::size_t>(row[x] - 'a') + 1;
            if (row[x] == '.' || (row[x] >= 'a' && index < colours.size())) {
                line[x] = colours[index];
            }
        }
    }
    return image;
}

} // namespace pictures
