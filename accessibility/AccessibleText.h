// AccessibleText: the pieces of a field's text that a screen reader asks for
// (QAccessibleTextInterface's textBefore/At/AfterOffset), answered from
// TextBoundaries for every practice field.
//
// Qt 6.4's own answer (the interface's default, and the line edit's) never
// returns from some word queries: on "请按 A" at offset 0, or at the end of a
// line, it spins at full CPU and the program takes no key again. A field
// whose interface answers through here returns at once for every boundary
// and offset; outside the text it answers an empty string at -1.
#pragma once

#include <QAccessible>
#include <QString>

namespace accessibility {

enum class TextSide { Before, At, After };

QString textAround(const QString& text, TextSide side, int offset, QAccessible::TextBoundaryType boundary,
                   int* startOffset, int* endOffset);

} // namespace accessibility
