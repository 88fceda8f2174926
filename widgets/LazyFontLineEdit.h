// LazyFontLineEdit: a QLineEdit that lays its text out in a new font only
// once it is shown, the base of every practice field.
//
// QLineEdit lays its text out again on every font change, visible or not,
// and that makes Qt open the font (a fontconfig match, a FreeType face)
// there and then. The typing rows and the free practice rows are built at
// start-up but hidden until a test or the sheet is chosen, so their fonts
// would be opened for a first frame that does not draw them. This field
// keeps the font change (font() is the new font at once, as Qt's own widget
// state says) and hands it to QLineEdit's text layout when the field is next
// shown, before it is painted. Only the layout of a hidden field waits:
// its text, selection, maximum length and signals are QLineEdit's own.
#pragma once

#include <QLineEdit>

namespace widgets {

class LazyFontLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LazyFontLineEdit(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool fontPending_ = false;
};

} // namespace widgets
