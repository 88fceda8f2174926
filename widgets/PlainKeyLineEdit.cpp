#include "widgets/PlainKeyLineEdit.h"

namespace widgets {

PlainKeyLineEdit::PlainKeyLineEdit(QWidget* parent) : WholeCharacterLineEdit(parent) {
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

QVariant PlainKeyLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    return inputMethodQuery(query, QVariant());
}

QVariant PlainKeyLineEdit::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const {
    if (query == Qt::ImEnabled) {
        return false;
    }
    return QLineEdit::inputMethodQuery(query, std::move(argument));
}

} // namespace widgets
