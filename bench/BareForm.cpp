#include "bench/BareForm.h"

#include "bench/PaintedPicture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <array>

namespace bench {

BareForm::BareForm() {
    setWindowTitle(QStringLiteral("baseline"));

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client_);

    // Chinese captions, as in the tutor, so both windows pay for finding a
    // CJK font; in Qt's default font. Three rows of five along the top.
    const std::array<const char*, 5> words{"练习", "小写", "大写", "速度", "错误"};
    for (int i = 0; i < kLabels; ++i) {
        const QString caption =
            QString::fromUtf8(words[static_cast<std::size_t>(i % 5)]) + QString::number(i + 1) + QString::fromUtf8(":");
        auto* label = new QLabel(caption, client_);
        label->setGeometry(8 + 116 * (i % 5), 4 + 18 * (i / 5), 110, 16);
    }

    // The picture where the tutor has its keyboard.
    auto* picture = new PaintedPicture(client_);
    picture->setGeometry(18, 60, PaintedPicture::kWidth, PaintedPicture::kHeight);

    // Two rows of ten line edits below it.
    for (int i = 0; i < kLineEdits; ++i) {
        auto* edit = new QLineEdit(client_);
        edit->setObjectName(QStringLiteral("lineEdit%1").arg(i + 1));
        edit->setGeometry(6 + 58 * (i % 10), 262 + 26 * (i / 10), 56, 21);
        if (i == 0) {
            lineEdit_ = edit;
        }
    }

    // Five menus with as many items as the tutor's.
    const std::array<const char*, 5> titles{"文件", "教程", "练习", "测试", "关于"};
    const std::array<int, 5> items{1, 1, 9, 8, 2};
    for (std::size_t m = 0; m < titles.size(); ++m) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(titles[m]));
        for (int i = 0; i < items[m]; ++i) {
            menu->addAction(QString::fromUtf8(titles[m]) + QString::number(i + 1));
        }
    }
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

} // namespace bench
