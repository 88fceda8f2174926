// PanelAccessible: what a screen reader sees of a BevelPanel: a grouping of
// the controls in it (Qt would present a frame, which a screen reader takes
// for a window of its own), named by its accessible name or else by its
// caption, and not showing while another panel covers it.
#pragma once

#include "accessibility/CoverableAccessible.h"

namespace look {

class BevelPanel;

class PanelAccessible final : public accessibility::CoverableAccessible {
public:
    explicit PanelAccessible(BevelPanel* panel);

    QString text(QAccessible::Text t) const override;
};

} // namespace look
