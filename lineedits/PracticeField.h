// PracticeField: the one line edit of every practice field (the drill
// input, the typing rows, the free practice rows). Its behaviours are small
// parts, each in a file of its own:
//
// - Plain keys only: it never hands a keystroke to an input method.
//   Switching off Qt::WA_InputMethodEnabled alone does not keep one out:
//   QLineEdit answers the input method's Qt::ImEnabled query itself, and a
//   desktop whose pinyin input method was left on (fcitx5, ibus) would turn
//   "asdf" into a candidate list. The field answers the query with false,
//   so keys arrive as ordinary key events, with no preedit and no candidate
//   window. A text an input method commits anyway is judged like any other.
// - Whole characters: a length limit never leaves half a surrogate pair
//   (WholeCharacterValidator, which the field wraps around every event).
//   Do not replace its validator with setValidator(); chain another with
//   setNextValidator().
// - The font of a hidden field is laid out only when it is shown: the typing
//   rows and the sheet's rows are built hidden, and QLineEdit would open
//   their fonts (a fontconfig match, a FreeType face) for a first frame that
//   does not draw them. font() is the new font at once.
// - On request, the whole text is selected when the focus arrives from the
//   keyboard or the program (ArrivalSelection).
// - A paste (Ctrl+V, Shift+Insert, a middle click, the context menu's)
//   from another program's clipboard takes the text fetched with a bound
//   of half a second for each answer of the owner (desktop's
//   SelectionProbe); one that stops answering is dropped, and the context
//   menu shows its paste item disabled (EditMenu): Qt would freeze the
//   window for 5 to 15 s.
// - A screen reader reads it through PracticeFieldAccessible, which may add
//   a status line of the owner's (a test row's error count and clock) to its
//   description.
#pragma once

#include "lineedits/ArrivalSelection.h"

#include <QLineEdit>

#include <functional>
#include <optional>

namespace lineedits {

class WholeCharacterValidator;

class PracticeField : public QLineEdit {
    Q_OBJECT
public:
    // What the field does when the focus arrives at it.
    enum class OnArrival { KeepCaret, SelectAll };

    explicit PracticeField(QWidget* parent = nullptr, OnArrival onArrival = OnArrival::KeepCaret);

    // A validator that sees the text after the halves are gone; not owned.
    void setNextValidator(const QValidator* next);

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
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    WholeCharacterValidator* wholeCharacters_ = nullptr;
    int eventDepth_ = 0;
    bool fontPending_ = false;
    std::optional<ArrivalSelection> arrivalSelection_;
    Status status_;
};

} // namespace lineedits
