#include "widgets/DrillInput.h"

#include "widgets/UpperCaseValidator.h"

namespace widgets {

DrillInput::DrillInput(QWidget* parent) : SelectAllLineEdit(parent) {
    setValidator(new UpperCaseValidator(this));
}

} // namespace widgets
