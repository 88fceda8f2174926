#include "bench/BareWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <array>

namespace bench {

BareWindow::BareWindow() {
    setWindowTitle(QStringLiteral("baseline"));

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client_);

    // Chinese captions, as in the tutor, so both windows pay for finding a
    // CJK font; Qt's default font otherwise.
    const std::array<const char*, 3> captions{"练习:", "小写:", "您还没选择练习,请选择!"};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto* label = new QLabel(QString::fromUtf8(captions[i]), client_);
        label->move(16, 8 + 24 * static_cast<int>(i));
    }
    lineEdit_ = new QLineEdit(client_);
    lineEdit_->setObjectName(QStringLiteral("lineEdit"));
    lineEdit_->setGeometry(11, 96, 569, 21);

    for (const char* title : {"文件", "教程", "练习", "测试", "关于"}) {
        menuBar()->addMenu(QString::fromUtf8(title))->addAction(QString::fromUtf8(title));
    }
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

} // namespace bench
