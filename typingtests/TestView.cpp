#include "typingtests/TestView.h"

#include "typingtests/TestHost.h"
#include "widgets/BevelPanel.h"

namespace typingtests {

TestView::TestView(QWidget* client, TestHost& host, widgets::Feedback& feedback)
    : QObject(client), host_(host), feedback_(feedback) {
    setObjectName(QStringLiteral("TestView"));
    panel4_ = new widgets::BevelPanel(client);
    panel4_->setObjectName(QStringLiteral("Panel4"));
    panel4_->setGeometry(6, 8, 580, 306);
    panel4_->setBackground(QColor(128, 0, 128));
    panel4_->hide();
}

void TestView::SelectTest(int test) {
    host_.checkTestItem(test);
    panel4_->show();
}

} // namespace typingtests
