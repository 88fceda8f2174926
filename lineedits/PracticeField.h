// PracticeField: the one line edit of every practice field (the drill
// input, the typing rows, the free practice rows), with these parts:
//
// - plain keys only, never an input method (it answers Qt::ImEnabled false);
// - whole characters at a length limit (WholeCharacterValidator: chain
//   another validator with setNextValidator(), never setValidator());
// - the font of a hidden field laid out only when it is shown;
// - on request, all selected when the focus arrives (ArrivalSelection);
// - a paste from another program's clipboard fetched with a bound of half
//   a second for each answer of its owner, dropped when it stops answering;
//   the context menu built without reading the clipboard again (EditMenu);
// - a screen reader's interface (PracticeFieldAccessible) with an owner's
//   status line after the description.
//
// Why: docs/investigations.md, "The practice field".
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
