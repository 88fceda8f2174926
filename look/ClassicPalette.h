// ClassicPalette: the colours of the classic desktop scheme and the few
// plain colours the window uses, in one place, so that every view draws with
// the same values. Only colours live here; which control wears which stays
// with the control's view.
#pragma once

#include <QColor>

namespace look::classic {

inline const QColor kPurple(128, 0, 128); // the window's background
inline const QColor kNavy(0, 0, 128);
inline const QColor kBlack(0, 0, 0);
inline const QColor kWhite(255, 255, 255);
inline const QColor kGrey(128, 128, 128);
inline const QColor kYellow(255, 255, 0);
inline const QColor kAqua(0, 255, 255);
inline const QColor kBlue(0, 0, 255);
// The classic scheme: the button face (also the face of menus and dialogs),
// its light and dark edges, the selection's navy and text, the
// gradient-active-caption light blue and the tool tip's pale yellow.
inline const QColor kButtonFace(212, 208, 200);
inline const QColor kButtonHighlight(255, 255, 255);
inline const QColor kButtonShadow(128, 128, 128);
inline const QColor kDarkShadow(64, 64, 64);
inline const QColor kHighlight(10, 36, 106);
inline const QColor kHighlightText(255, 255, 255);
inline const QColor kGradientActiveCaption(166, 202, 240);
inline const QColor kInfoBackground(255, 255, 225);

} // namespace look::classic
