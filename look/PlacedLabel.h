// placeLabel: a label at a fixed spot, showing its text literally (an '&' is
// a character, never a shortcut marker), with no background of its own
// unless asked, sized to its text unless a size is given.
#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>

class QFont;
class QLabel;
class QString;
class QWidget;

namespace look {

QLabel* placeLabel(QWidget* parent, const char* objectName, const QString& text, QPoint topLeft, const QFont& font,
                   const QColor& color, QSize fixedSize = QSize());

// Sets a label's text and, when it is sized to its text, resizes it.
void setLabelText(QLabel* label, const QString& text);

} // namespace look
