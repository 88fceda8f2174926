#include "look/AutoSizeLabel.h"

#include <QEvent>

namespace look {

void AutoSizeLabel::setSizedText(const QString& text) {
    setText(text);
    if (text.isEmpty()) {
        // Nothing to draw: no size, and no font opened to measure nothing
        // (a drill's prompts are empty until a drill is chosen).
        resize(0, 0);
        return;
    }
    const auto known = sizes_.constFind(text);
    if (known != sizes_.constEnd()) {
        resize(*known);
        return;
    }
    adjustSize();
    if (!text.isEmpty()) {
        sizes_.insert(text, size());
    }
}

void AutoSizeLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        sizes_.clear();
    }
    QLabel::changeEvent(event);
}

bool AutoSizeLabel::event(QEvent* event) {
    // Sizes measured before the style polished the label may differ.
    if (event->type() == QEvent::Polish) {
        sizes_.clear();
    }
    return QLabel::event(event);
}

} // namespace look
