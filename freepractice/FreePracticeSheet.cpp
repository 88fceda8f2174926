#include "freepractice/FreePracticeSheet.h"

#include "freepractice/FreePracticeHost.h"
#include "widgets/BevelPanel.h"

namespace freepractice {

FreePracticeSheet::FreePracticeSheet(QWidget* client, FreePracticeHost& host) : QObject(client), host_(host) {
    setObjectName(QStringLiteral("FreePracticeSheet"));
    panel2_ = new widgets::BevelPanel(client);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    panel2_->setGeometry(16, 8, 561, 270);
    panel2_->hide();
}

void FreePracticeSheet::N21Click() {
    host_.checkFreePractice();
    host_.hideChartAndTestView();
    panel2_->show();
}

} // namespace freepractice
