// PlainKeyLineEdit: a single-line field that takes plain keystrokes only and
// never hands them to an input method, the base of every practice field
// (the drill input, the typing rows, the free practice rows).
//
// Switching off Qt::WA_InputMethodEnabled alone does not keep an input
// method out: QLineEdit answers the input method's Qt::ImEnabled query
// itself, and a desktop whose pinyin input method was left on (fcitx5, ibus)
// would turn "asdf" into a candidate list. This field answers the query with
// false, so keys arrive as ordinary key events, with no preedit and no
// candidate window, whether the input method is on or off. A text an input
// method commits anyway still arrives as text and is judged like any other.
//
// A length limit keeps whole characters (WholeCharacterLineEdit), and a
// hidden field opens its font only when shown (LazyFontLineEdit). A screen
// reader reads it through PracticeFieldAccessible, which can add a status
// line of the owner's (a test row's error count and clock) to its
// description. A paste (Ctrl+V, Shift+Insert, a middle click) whose
// clipboard owner does not answer within half a second is dropped
// (SelectionProbe): Qt would freeze the window for 15 s.
#pragma once

#include "widgets/WholeCharacterLineEdit.h"

#include <functional>

namespace widgets {

class PlainKeyLineEdit : public WholeCharacterLineEdit {
    Q_OBJECT
public:
    explicit PlainKeyLineEdit(QWidget* parent = nullptr);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // The form QInputMethod::queryFocusObject calls by name; it hides
    // QLineEdit's, which would answer Qt::ImEnabled with true.
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

    // Where the character at `offset` is drawn, in the field's coordinates
    // (an empty rectangle at the caret's place for the end of the text).
    QRect characterRect(int offset) const;

    // What a screen reader hears after the description, read when it asks
    // (no event per change): empty by default.
    using Status = std::function<QString()>;
    void setAccessibleStatus(Status status);
    QString accessibleStatus() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Status status_;
};

} // namespace widgets
