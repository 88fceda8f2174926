// ClassicStyle: Qt's "Windows" style, which draws the program's menus and
// controls, with one difference: the arrows of a menu bar's or tool bar's
// extension button are read when first drawn instead of when the bar is
// built. A menu bar asks for its arrow in its constructor; Qt reads it by
// file name, and its image reader then loads every image format plugin
// installed to ask which reads PNG: a few milliseconds of the start-up,
// for a button the fixed-size window's menu bar never shows. Everything
// else is the Windows style's own.
#pragma once

#include <QProxyStyle>

namespace look {

class ClassicStyle final : public QProxyStyle {
    Q_OBJECT
public:
    ClassicStyle();

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace look
