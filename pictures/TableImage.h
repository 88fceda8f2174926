// imageFromTable: an ARGB image from a table of colours and rows of
// letters, one letter a pixel: '.' is the first colour, 'a' the second, and
// so on. It builds the window icon from its table in assets/, with no
// decoder at all. A letter outside the table gives a transparent pixel; the
// tables the program has are checked at compile time.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class QImage;

namespace pictures {

// As wide as the first row, as high as the number of rows.
QImage imageFromTable(std::span<const std::uint32_t> colours, std::span<const std::string_view> rows);

} // namespace pictures
