/*
 * Creates plain-text labels at exact positions, and changes their text later without losing the
 * sizing rule chosen at creation, which travels with the label as a dynamic property.
 */
#include "widgets/PlacedLabel.h"

#include <QLabel>

namespace widgets {

namespace {
const char* const kAutoSizeProperty = "keytutorAutoSize";
}

QLabel* placeLabel(QWidget* parent, const char* objectName, const QString& text, QPoint topLeft, const QFont& font,
                   const QColor& color, QSize fixedSize) {
    auto* label = new QLabel(parent);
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
    // Must be set before setLabelText below, which reads it to decide whether to fit the label to
    // its text.
    label->setProperty(kAutoSizeProperty, !fixedSize.isValid());
    label->move(topLeft);
    if (fixedSize.isValid()) {
        label->resize(fixedSize);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    setLabelText(label, text);
    return label;
}

void setLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    // A label without the property yields an invalid QVariant, which reads as false, so its size
    // is left alone.
    if (label->property(kAutoSizeProperty).toBool()) {
        label->adjustSize();
    }
}

} // namespace widgets
