/*
 * Edits the string in place and returns Acceptable on every path, so it alters text but refuses
 * none.
 */
#include "drills/UpperCaseValidator.h"

namespace drills {

QValidator::State UpperCaseValidator::validate(QString& input, int& /*pos*/) const {
    for (QChar& c : input) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            c = QChar(c.unicode() - 'a' + 'A');
        }
    }
    return Acceptable;
}

} // namespace drills
