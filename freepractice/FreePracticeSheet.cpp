/*
 * Builds a raised panel of line edits and moves the focus down them as they are filled. Each row
 * feeds two paths: key presses come through the event filter, edits through the textEdited signal.
 * Both look up the row's own handler in a table by row index, and that handler passes the same
 * index on to rowKeyPress or rowChange. These two decide whether focusRow runs, or whether
 * N21Click empties all the rows and begins again at the top. Table order, rows_ order and the
 * indices written in the handlers must therefore agree.
 */
#include "freepractice/FreePracticeSheet.h"

#include "lineedits/PracticeField.h"
#include "look/BevelPanel.h"
#include "look/ClassicPalette.h"
#include "look/Fonts.h"
#include "viewhost/ViewHost.h"

#include <QChar>
#include <QKeyEvent>

namespace freepractice {

namespace {

using namespace look::classic;

constexpr char16_t kEnter = 13;

// Each row's own handlers, so that the handler a row runs is the one named
// after it.
using KeyHandler = void (FreePracticeSheet::*)(QChar);
using ChangeHandler = void (FreePracticeSheet::*)();

// Entry k belongs to rows_[k], so the order matters. There is one entry fewer than there are rows:
// Enter on the last row has no next row to go to.
constexpr std::array<KeyHandler, FreePracticeSheet::kRows - 1> kKeyHandlers{
    &FreePracticeSheet::Edit3KeyPress,  &FreePracticeSheet::Edit4KeyPress,  &FreePracticeSheet::Edit5KeyPress,
    &FreePracticeSheet::Edit6KeyPress,  &FreePracticeSheet::Edit7KeyPress,  &FreePracticeSheet::Edit8KeyPress,
    &FreePracticeSheet::Edit9KeyPress,  &FreePracticeSheet::Edit10KeyPress, &FreePracticeSheet::Edit11KeyPress,
    &FreePracticeSheet::Edit12KeyPress,
};

constexpr std::array<ChangeHandler, FreePracticeSheet::kRows> kChangeHandlers{
    &FreePracticeSheet::Edit3Change,  &FreePracticeSheet::Edit4Change,  &FreePracticeSheet::Edit5Change,
    &FreePracticeSheet::Edit6Change,  &FreePracticeSheet::Edit7Change,  &FreePracticeSheet::Edit8Change,
    &FreePracticeSheet::Edit9Change,  &FreePracticeSheet::Edit10Change, &FreePracticeSheet::Edit11Change,
    &FreePracticeSheet::Edit12Change, &FreePracticeSheet::Edit13Change,
};

// The character a key press types, as the key handlers see it: Enter and
// keypad Enter are character 13 whatever text the platform attaches.
QChar typedCharacter(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        return QChar(kEnter);
    }
    // Keys such as Shift carry no text; they yield the null character, which never equals kEnter,
    // and front() is not called on an empty string.
    return event.text().isEmpty() ? QChar() : event.text().front();
}

} // namespace

// The panel has to exist before buildRows, which makes it the parent of every row. It starts
// hidden, and this class only hands it to the host in N21Click.
FreePracticeSheet::FreePracticeSheet(QWidget* client, viewhost::ViewHost& host) : QObject(client), host_(host) {
    setObjectName(QStringLiteral("FreePracticeSheet"));
    panel2_ = new look::BevelPanel(client);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    panel2_->setGeometry(16, 8, 561, 270);
    panel2_->setBevels(look::BevelPanel::Bevel::Raised, look::BevelPanel::Bevel::None);
    panel2_->hide();
    buildRows();
}

void FreePracticeSheet::buildRows() {
    for (int k = 0; k < kRows; ++k) {
        // Created top to bottom, so each row lies over the one above it.
        auto* row = new lineedits::PracticeField(panel2_, lineedits::PracticeField::OnArrival::SelectAll);
        row->setObjectName(QStringLiteral("Edit%1").arg(k + 3));
        row->setAccessibleName(QStringLiteral("自由练习第%1行").arg(k + 1));
        // The last row starts at 24 * 10 = 240 and ends at 240 + 29 = 269, just inside the panel's
        // height of 270.
        row->setGeometry(0, kRowPitch * k, kRowWidth, kRowHeight);
        row->setFrame(false);
        // This limit also keeps the caret from passing kRowLength, which is why rowChange can test
        // for equality.
        row->setMaxLength(kRowLength);
        row->setFont(look::shaped(look::songFont(kFontPixels)));
        QPalette pal = row->palette();
        pal.setColor(QPalette::Base, kGradientActiveCaption);
        pal.setColor(QPalette::Text, kWhite);
        row->setPalette(pal);
        row->setAutoFillBackground(true);
        row->installEventFilter(this);
        // Only the user's changes; clearing the sheet is no change to judge.
        connect(row, &QLineEdit::textEdited, this,
                [this, k] { (this->*kChangeHandlers[static_cast<std::size_t>(k)])(); });
        rows_[static_cast<std::size_t>(k)] = row;
    }
}

bool FreePracticeSheet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int index = indexOf(watched);
        // Keeps the lookup inside the ten-entry table: -1 means the object is not a row, and index
        // 10 is the last row.
        if (index >= 0 && index < kRows - 1) {
            (this->*kKeyHandlers[static_cast<std::size_t>(index)])(typedCharacter(*static_cast<QKeyEvent*>(event)));
        }
    }
    // The row still gets every key.
    return QObject::eventFilter(watched, event);
}

void FreePracticeSheet::N21Click() {
    host_.checkMenuItem("N21");
    host_.bringToFront(panel2_);
    // setText rather than clear(): it also empties each row's undo history,
    // so Ctrl+Z cannot bring back a line of the sheet that was started over.
    for (lineedits::PracticeField* row : rows_) {
        row->setText(QString());
    }
    focusRow(0);
}

void FreePracticeSheet::rowKeyPress(int index, QChar key) {
    if (key == QChar(kEnter)) {
        focusRow(index + 1);
    }
}

// Goes by the caret, not the length. Typing the fiftieth character at the end puts the caret at 50
// and moves on; inserting a character at position 10 leaves it at 11, so the focus stays even if
// the row is now full.
void FreePracticeSheet::rowChange(int index) {
    if (row(index)->cursorPosition() != kRowLength) {
        return;
    }
    if (index + 1 < kRows) {
        focusRow(index + 1);
    } else {
        N21Click();
    }
}

// The index must be 0 to kRows - 1, since row() uses at(), which throws outside that range.
// ArrivalSelection counts OtherFocusReason as an arrival and selects the whole text.
void FreePracticeSheet::focusRow(int index) {
    row(index)->setFocus(Qt::OtherFocusReason);
}

int FreePracticeSheet::indexOf(const QObject* row) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i] == row) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// In this and the following handlers the index is the number in the name minus 3, so Edit12 passes
// 9.
void FreePracticeSheet::Edit3KeyPress(QChar key) {
    rowKeyPress(0, key);
}
void FreePracticeSheet::Edit4KeyPress(QChar key) {
    rowKeyPress(1, key);
}
void FreePracticeSheet::Edit5KeyPress(QChar key) {
    rowKeyPress(2, key);
}
void FreePracticeSheet::Edit6KeyPress(QChar key) {
    rowKeyPress(3, key);
}
void FreePracticeSheet::Edit7KeyPress(QChar key) {
    rowKeyPress(4, key);
}
void FreePracticeSheet::Edit8KeyPress(QChar key) {
    rowKeyPress(5, key);
}
void FreePracticeSheet::Edit9KeyPress(QChar key) {
    rowKeyPress(6, key);
}
void FreePracticeSheet::Edit10KeyPress(QChar key) {
    rowKeyPress(7, key);
}
void FreePracticeSheet::Edit11KeyPress(QChar key) {
    rowKeyPress(8, key);
}
void FreePracticeSheet::Edit12KeyPress(QChar key) {
    rowKeyPress(9, key);
}

void FreePracticeSheet::Edit3Change() {
    rowChange(0);
}
void FreePracticeSheet::Edit4Change() {
    rowChange(1);
}
void FreePracticeSheet::Edit5Change() {
    rowChange(2);
}
void FreePracticeSheet::Edit6Change() {
    rowChange(3);
}
void FreePracticeSheet::Edit7Change() {
    rowChange(4);
}
void FreePracticeSheet::Edit8Change() {
    rowChange(5);
}
void FreePracticeSheet::Edit9Change() {
    rowChange(6);
}
void FreePracticeSheet::Edit10Change() {
    rowChange(7);
}
void FreePracticeSheet::Edit11Change() {
    rowChange(8);
}
void FreePracticeSheet::Edit12Change() {
    rowChange(9);
}
void FreePracticeSheet::Edit13Change() {
    rowChange(10);
}

} // namespace freepractice
