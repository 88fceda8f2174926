// FreePracticeSheet: eleven empty lines to type anything on, Panel2 with the
// rows Edit3 .. Edit13 from top to bottom. Enter, or a row filled up to its
// fiftieth character, moves the focus down a row; filling the last row starts
// the sheet over, empty, with the focus on the first row.
//
// Nothing typed is checked or counted, and the sheet keeps its text while it
// is hidden or covered. It does not switch the other views itself: checking
// "自由练习" and bringing the sheet to the front go through ViewHost.
#pragma once

#include <QObject>

#include <array>

class QChar;
class QEvent;
class QWidget;

namespace lineedits {
class PracticeField;
} // namespace lineedits
namespace look {
class BevelPanel;
} // namespace look
namespace viewhost {
class ViewHost;
} // namespace viewhost

namespace freepractice {

class FreePracticeSheet final : public QObject {
    Q_OBJECT
public:
    static constexpr int kRows = 11;
    static constexpr int kRowLength = 50; // characters a row accepts
    static constexpr int kRowPitch = 24;  // rows are 29 high, so each covers the lower edge of the one above
    static constexpr int kRowWidth = 561;
    static constexpr int kRowHeight = 29;
    static constexpr int kFontPixels = 21;

    FreePracticeSheet(QWidget* client, viewhost::ViewHost& host);

    // Opens the sheet, or starts it over, empty, with the focus on Edit3.
    void N21Click();

    // Key handlers of rows 1 to 10, run before the row sees the key: Enter
    // (character 13) moves the focus to the next row. The last row has none.
    void Edit3KeyPress(QChar key);
    void Edit4KeyPress(QChar key);
    void Edit5KeyPress(QChar key);
    void Edit6KeyPress(QChar key);
    void Edit7KeyPress(QChar key);
    void Edit8KeyPress(QChar key);
    void Edit9KeyPress(QChar key);
    void Edit10KeyPress(QChar key);
    void Edit11KeyPress(QChar key);
    void Edit12KeyPress(QChar key);

    // Change handlers, run after every change the user makes to a row: with
    // the caret at position 50 the focus moves on; the last row restarts the
    // sheet instead.
    void Edit3Change();
    void Edit4Change();
    void Edit5Change();
    void Edit6Change();
    void Edit7Change();
    void Edit8Change();
    void Edit9Change();
    void Edit10Change();
    void Edit11Change();
    void Edit12Change();
    void Edit13Change();

    look::BevelPanel* Panel2() const { return panel2_; }
    // Row `index` (0 = Edit3 .. 10 = Edit13).
    lineedits::PracticeField* row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRows();
    void rowKeyPress(int index, QChar key);
    void rowChange(int index);
    void focusRow(int index);
    int indexOf(const QObject* row) const;

    viewhost::ViewHost& host_;
    look::BevelPanel* panel2_ = nullptr;
    std::array<lineedits::PracticeField*, kRows> rows_{};
};

} // namespace freepractice
