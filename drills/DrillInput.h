// DrillInput: the drill's keystroke catcher, a practice field that selects
// its whole text when the focus arrives, and whose text is upper-cased while it is typed (a and A both arrive as A;
// symbols arrive unchanged).
//
// It lies outside the visible client area, so it is never painted (its
// updates are off) and its caret is never seen:
// while it has the focus the caret does not blink, and an idle drill wakes
// the program up not at all. (Qt keeps one blink time for the whole
// application and only the focused field blinks, so the input sets the time
// to 0 on focus-in and puts the desktop's time back on focus-out.)
//
// A screen reader reads the key to press as the input's text
// (DrillInputAccessible): announcePrompt replaces it and has it spoken.
//
// The caret keys (arrows, Home, End, with Shift or Ctrl) never reach the
// line edit: its one character stays wholly selected, so the next key
// replaces it and a right key after a caret key is judged right. They move
// a reader's caret over the spoken prompt instead, which a screen reader
// follows and reads (a character, a word); a new prompt puts it back at
// the end.
#pragma once

#include "lineedits/PracticeField.h"

namespace drills {

class DrillInput final : public lineedits::PracticeField {
    Q_OBJECT
public:
    explicit DrillInput(QWidget* parent = nullptr);
    ~DrillInput() override;

    // Makes `prompt` what a screen reader reads in the input and has it
    // spoken, also when it is the prompt already (after a wrong key).
    void announcePrompt(const QString& prompt);
    // The same without speaking: for a prompt that the reader reads anyway
    // because the focus is arriving at the input.
    void setSpokenPrompt(const QString& prompt);
    QString spokenPrompt() const { return spokenPrompt_; }
    // Where a reader's caret stands in the spoken prompt, and whether a
    // caret key has moved it there since the prompt was set.
    int reviewCaret() const;
    bool reviewing() const { return reviewCaret_ >= 0; }

signals:
    // The prompt was handed to the screen reader to speak.
    void promptAnnounced(const QString& prompt);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void restoreBlinking();

    int savedFlashTime_ = -1; // the desktop's blink time while ours is 0
    QString spokenPrompt_;    // what the reader reads now
    int reviewCaret_ = -1;    // moved by a caret key; -1: at the end
    bool announcing_ = false; // an announcement is on its way
};

} // namespace drills
