/*
 * Creates plain-text labels without margins at a given point, and routes text changes by the kind
 * of label.
 */
#include "look/PlacedLabel.h"

#include "look/AutoSizeLabel.h"

#include <QLabel>

namespace look {

QLabel* placeLabel(QWidget* parent, const char* objectName, const QString& text, QPoint topLeft, const QFont& font,
                   const QColor& color, QSize fixedSize) {
    // The default QSize() is invalid (-1 x -1) and picks the self-sizing label; QSize(0, 0) is
    // valid and does not.
    QLabel* label = fixedSize.isValid() ? new QLabel(parent) : new AutoSizeLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAutoFillBackground(false);
    label->setContentsMargins(0, 0, 0, 0);
    label->setMargin(0);
    label->setIndent(0);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->move(topLeft);
    if (fixedSize.isValid()) {
        label->resize(fixedSize);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // Comes last because an AutoSizeLabel measures the text here, with the font, format and
    // margins set above.
    setLabelText(label, text);
    return label;
}

void setLabelText(QLabel* label, const QString& text) {
    // Calling setText directly on a self-sizing label would leave it at the size of its old text.
    if (auto* sized = dynamic_cast<AutoSizeLabel*>(label)) {
        sized->setSizedText(text);
    } else {
        label->setText(text);
    }
}

} // namespace look
