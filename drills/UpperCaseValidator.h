// UpperCaseValidator: turns small letters a to z into capitals as they are
// typed, pasted or set. Every other character passes unchanged.
#pragma once

#include <QValidator>

namespace drills {

class UpperCaseValidator final : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace drills
