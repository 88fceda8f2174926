// ClassicPalette: the colours of the classic desktop scheme and the few
// plain colours the window uses, in one place, so that every view draws with
// the same values. Only colours live here; which control wears which stays
// with the control's view.
#pragma once

#include <QColor>

namespace widgets::classic {

inline const QColor kPurple(128, 0, 128); // the window's background
inline const QColor kNavy(0, 0, 128);
inline const QColor kBlack(0, 0, 0);
inline const QColor kWhite(255, 255, 255);
inline const QColor kGrey(128, 128, 128);
inline const QColor kYellow(255, 255, 0);
inline const QColor kAqua(0, 255, 255);
inline const QColor kBlue(0, 0, 255);
// The scheme's button face and gradient-active-caption (a light blue).
inline const QColor kButtonFace(212, 208, 200);
inline const QColor kGradientActiveCaption(185, 209, 234);

} // namespace widgets::classic
