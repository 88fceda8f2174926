// FreePracticeSheet: eleven lines to type anything on (Panel2 with Edit3 ..
// Edit13). Nothing is checked or counted.
#pragma once

#include <QObject>

class QWidget;

namespace widgets {
class BevelPanel;
}

namespace freepractice {

class FreePracticeHost;

class FreePracticeSheet final : public QObject {
    Q_OBJECT
public:
    FreePracticeSheet(QWidget* client, FreePracticeHost& host);

    // Opens the sheet, or starts it over, empty.
    void N21Click();

    widgets::BevelPanel* Panel2() const { return panel2_; }

private:
    FreePracticeHost& host_;
    widgets::BevelPanel* panel2_ = nullptr;
};

} // namespace freepractice
