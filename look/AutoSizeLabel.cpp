#include "look/AutoSizeLabel.h"

#include <QEvent>

namespace look {

void AutoSizeLabel::setSizedText(const QString& text) {
    if (text.isEmpty()) {
        // Nothing to draw: no size, and no font opened to measure nothing
        // (a drill's prompts are empty until a drill is chosen).
        setText(text);
        setFixedSize(0, 0);
        return;
    }
    // The size is fixed before the text changes: a label of fixed size
    // asks its parent for no new layout (a posted event, on every key of a
    // drill) when its text changes, and a fixed size changes only when the
    // new text is of another size.
    const auto known = sizes_.constFind(text);
    if (known != sizes_.constEnd()) {
        setFixedSize(*known);
        setText(text);
        return;
    }
    setText(text);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    setFixedSize(size());
    sizes_.insert(text, size());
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
