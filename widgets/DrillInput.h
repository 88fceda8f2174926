// DrillInput: the drill's keystroke catcher, a SelectAllLineEdit whose text
// is upper-cased while it is typed (a and A both arrive as A; symbols arrive
// unchanged).
#pragma once

#include "widgets/SelectAllLineEdit.h"

namespace widgets {

class DrillInput final : public SelectAllLineEdit {
    Q_OBJECT
public:
    explicit DrillInput(QWidget* parent = nullptr);
};

} // namespace widgets
