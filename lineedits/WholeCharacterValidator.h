// WholeCharacterValidator: the validator of a PracticeField. It
// keeps a field from holding half a character: a change that leaves a
// surrogate without its partner (an emoji cut in two by the length limit)
// loses that half, and only that half.
//
// While refusing (the field is handling one of the user's events), such a
// change is refused instead: QLineEdit then undoes the change whole, with
// its caret, selection and undo history as they were, and the repaired text
// and caret are kept for the field to apply as an ordinary edit
// (applyRepair, after the event). Otherwise (text set from code) the repair is made
// in place.
//
// A further validator, if set, sees and may change the repaired text (the
// drill input's upper-casing).
#pragma once

#include <QString>
#include <QValidator>

#include <optional>

class QLineEdit;

namespace lineedits {

class WholeCharacterValidator final : public QValidator {
    Q_OBJECT
public:
    struct Repair {
        QString text;
        int cursor = 0;
    };

    using QValidator::QValidator;

    // The further validator; not owned. Null for none.
    void setNext(const QValidator* next) { next_ = next; }
    void setRefusing(bool refusing) { refusing_ = refusing; }
    // The repair of the last refused change, once.
    std::optional<Repair> takeRepair();
    // Takes that repair and makes it in `field`: the whole-character part of
    // the change that QLineEdit undid, as one ordinary edit (one textEdited
    // signal, the caret where the change left it, the undo history intact);
    // a split made from code is set in place.
    void applyRepair(QLineEdit& field);

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    const QValidator* next_ = nullptr;
    bool refusing_ = false;
    mutable std::optional<Repair> repair_;
};

} // namespace lineedits
