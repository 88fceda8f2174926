#include "typingtests/TestView.h"

#include "desktop/Feedback.h"
#include "look/BevelPanel.h"
#include "look/ClassicPalette.h"
#include "look/Fonts.h"
#include "look/PlacedLabel.h"
#include "typingtests/TypingRow.h"
#include "typingtests/core/TestCatalogue.h"
#include "typingtests/core/TestRun.h"
#include "viewhost/ViewHost.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringView>
#include <QTimer>
#include <QToolButton>

namespace typingtests {

namespace {

using namespace look::classic;

constexpr int kRowLeft = 5;
constexpr int kRowWidth = 569;
constexpr int kRichEditHeight = 25;
constexpr int kMemoHeight = 21;
constexpr int kRowPitch = 48;
constexpr int kRichEditTop = 6;
constexpr int kMemoTop = 32;
// A line edit draws its text this far in from its left edge; the reference
// text is indented as much, so each character stands over its typed twin.
constexpr int kTextIndent = 2;

// Each row's own key filter and change handler, so that the handler a row
// runs is the one named after it.
using KeyHandler = bool (TestView::*)(const QKeyEvent&);
constexpr std::array<KeyHandler, TestView::kRows> kKeyHandlers{
    &TestView::Memo1KeyPress, &TestView::Memo2KeyPress, &TestView::Memo3KeyPress,
    &TestView::Memo4KeyPress, &TestView::Memo5KeyPress,
};

using ChangeHandler = void (TestView::*)();
constexpr std::array<ChangeHandler, TestView::kRows> kChangeHandlers{
    &TestView::Memo1Change, &TestView::Memo2Change, &TestView::Memo3Change,
    &TestView::Memo4Change, &TestView::Memo5Change,
};

std::u16string_view u16(QStringView text) {
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

void setColours(QWidget* widget, QPalette::ColorRole background, const QColor& backgroundColour,
                QPalette::ColorRole text, const QColor& textColour) {
    QPalette pal = widget->palette();
    pal.setColor(background, backgroundColour);
    pal.setColor(text, textColour);
    widget->setPalette(pal);
}

QToolButton* speedButton(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                         QPoint topLeft) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setAccessibleName(caption);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(look::songFont(16));
    button->setGeometry(topLeft.x(), topLeft.y(), 73, 25);
    QPalette pal = button->palette();
    // Hovering raises the flat button's edges but keeps the tool bar's colour
    // under the white caption.
    pal.setColor(QPalette::Button, kGradientActiveCaption);
    pal.setColor(QPalette::ButtonText, kWhite);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, kGrey);
    button->setPalette(pal);
    return button;
}

} // namespace

TestView::TestView(QWidget* client, viewhost::ViewHost& host, desktop::Feedback& feedback)
    : QObject(client), host_(host), feedback_(feedback) {
    setObjectName(QStringLiteral("TestView"));
    buildLayout(client);
    connectHandlers();
}

void TestView::buildLayout(QWidget* client) {
    panel4_ = new look::BevelPanel(client);
    panel4_->setObjectName(QStringLiteral("Panel4"));
    panel4_->setGeometry(6, 8, 580, 306);
    panel4_->setBackground(kPurple);

    for (int i = 0; i < kRows; ++i) {
        const QString number = QString::number(i + 1);

        // The reference rows only show text: they take no focus and no
        // selection, so the keystrokes always go to a typing row.
        auto* richEdit = new QLabel(panel4_);
        richEdit->setObjectName(QStringLiteral("RichEdit") + number);
        richEdit->setTextFormat(Qt::PlainText);
        richEdit->setTextInteractionFlags(Qt::NoTextInteraction);
        richEdit->setFocusPolicy(Qt::NoFocus);
        richEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        richEdit->setIndent(kTextIndent);
        richEdit->setAutoFillBackground(true);
        richEdit->setFont(look::rowFont(19));
        setColours(richEdit, QPalette::Window, kButtonFace, QPalette::WindowText, kBlack);
        richEdit->setGeometry(kRowLeft, kRichEditTop + i * kRowPitch, kRowWidth, kRichEditHeight);
        // A reader reads the row's passage as its name and its text (line,
        // word and character review spell it out); which row it is, is its
        // description.
        richEdit->setAccessibleDescription(QStringLiteral("第%1行原文").arg(i + 1));
        richEdits_[static_cast<std::size_t>(i)] = richEdit;

        auto* memo = new typingtests::TypingRow(panel4_);
        memo->setObjectName(QStringLiteral("Memo") + number);
        memo->setFont(look::shaped(look::rowFont(19)));
        setColours(memo, QPalette::Base, kButtonFace, QPalette::Text, kBlue);
        memo->setGeometry(kRowLeft, kMemoTop + i * kRowPitch, kRowWidth, kMemoHeight);
        memo->setAccessibleName(QStringLiteral("第%1行输入").arg(i + 1));
        // A blind learner hears the error count and the clock with the row
        // (a screen reader's where-am-I), without leaving it.
        memo->setAccessibleStatus(
            [this] { return QStringLiteral("错误 %1，用时 %2").arg(jishu1_->text(), panel6_->caption()); });
        memos_[static_cast<std::size_t>(i)] = memo;
    }

    buildToolBar();

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(kTimerInterval);
    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer2_->setInterval(kTimerInterval);

    panel4_->hide();
}

void TestView::buildToolBar() {
    using look::placeLabel;
    using look::songFont;

    panel5_ = new look::BevelPanel(panel4_);
    panel5_->setObjectName(QStringLiteral("Panel5"));
    panel5_->setGeometry(5, 256, 569, 41);
    panel5_->setBevels(look::BevelPanel::Bevel::Lowered, look::BevelPanel::Bevel::Raised);
    panel5_->setBackground(kGradientActiveCaption);

    speedButton1_ =
        speedButton(panel5_, "SpeedButton1", QStringLiteral("开始测试"), QStringLiteral("点击这里开始测试"), {16, 8});
    speedButton2_ =
        speedButton(panel5_, "SpeedButton2", QStringLiteral("停止测试"), QStringLiteral("点击这里停止测试"), {104, 8});

    label13_ = placeLabel(panel5_, "Label13", QStringLiteral("F3 退出测试"), {192, 13}, songFont(16), kYellow);
    label13_->setCursor(Qt::PointingHandCursor);
    label13_->installEventFilter(this);

    // The seconds counter and the start key target lie under the clock, so
    // they are created before it: neither is ever seen, but the start key
    // target can hold the focus and answers Enter and Space.
    time_ = placeLabel(panel5_, "time", QStringLiteral("0"), {368, 16}, songFont(16), kBlack);
    button4_ = new QPushButton(panel5_);
    button4_->setObjectName(QStringLiteral("Button4"));
    button4_->setGeometry(360, 16, 49, 17);
    button4_->setAutoDefault(true); // Enter clicks it outside a dialog too
    button4_->setFocusPolicy(Qt::StrongFocus);
    button4_->setAccessibleName(QStringLiteral("按回车键或空格键开始测试"));

    panel6_ = new look::BevelPanel(panel5_);
    panel6_->setObjectName(QStringLiteral("Panel6"));
    panel6_->setGeometry(352, 8, 65, 25);
    panel6_->setBevels(look::BevelPanel::Bevel::Lowered, look::BevelPanel::Bevel::Raised);
    panel6_->setBackground(kGradientActiveCaption);
    panel6_->setFont(songFont(16));
    panel6_->setCaptionColor(kAqua);
    // A reader reads the clock as it is shown; asked what it is, it hears
    // what the time counts.
    panel6_->setAccessibleDescription(QStringLiteral("用时"));
    showClock();

    label11_ = placeLabel(panel5_, "Label11", QStringLiteral("错误:"), {480, 14}, songFont(16), kWhite);
    jishu1_ = placeLabel(panel5_, "jishu1", QStringLiteral("0"), {528, 14}, songFont(16), kYellow);
    // The count reads as shown, labelled by its caption "错误:" (a reader's
    // where-am-I names what it counts from that relation).
    label11_->setBuddy(jishu1_);
    showErrors();

    button3_ = new QPushButton(panel5_);
    button3_->setObjectName(QStringLiteral("Button3"));
    button3_->hide();
}

void TestView::connectHandlers() {
    connect(speedButton1_, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(speedButton2_, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(button4_, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(button3_, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(timer2_, &QTimer::timeout, this, [this] { Timer2Timer(); });
    // textEdited reports the user's changes only (typing, Delete, cut,
    // paste, undo), never the view's own clearing, so resetting the rows
    // cannot start a run.
    for (std::size_t i = 0; i < memos_.size(); ++i) {
        memos_[i]->setKeyFilter([this, i](const QKeyEvent& key) { return (this->*kKeyHandlers[i])(key); });
        connect(memos_[i], &QLineEdit::textEdited, this, kChangeHandlers[i]);
    }
}

QLabel* TestView::richEdit(int index) const {
    return richEdits_.at(static_cast<std::size_t>(index));
}

typingtests::TypingRow* TestView::memo(int index) const {
    return memos_.at(static_cast<std::size_t>(index));
}

void TestView::SelectTest(int test) {
    if (test < 0 || test >= kTestCount) {
        return;
    }
    host_.checkMenuItem(kTestItems[static_cast<std::size_t>(test)].menuItem);
    host_.bringToFront(panel4_);
    const TestPassage& passage = kTestPassages[static_cast<std::size_t>(test)];
    for (std::size_t i = 0; i < richEdits_.size(); ++i) {
        const QString line = QString::fromLatin1(passage[i].data(), static_cast<qsizetype>(passage[i].size()));
        richEdits_[i]->setText(line);
        // A screen reader speaks the typing row's description, the line to
        // type, each time the focus arrives there.
        memos_[i]->setAccessibleDescription(line);
    }
    for (std::size_t i = 0; i < memos_.size(); ++i) {
        memos_[i]->setMaxLength(static_cast<int>(richEdits_[i]->text().size()));
    }
    speedButton1_->setEnabled(true);
    speedButton2_->setEnabled(true);
    StopRun();
    button4_->setFocus(Qt::OtherFocusReason);
}

void TestView::SpeedButton1Click() {
    StartRun();
}

void TestView::Button4Click() {
    StartRun();
}

void TestView::SpeedButton2Click() {
    StopRun();
}

void TestView::Button3Click() {
    FinishRun();
}

void TestView::StartRun() {
    clearRows();
    memos_[0]->setFocus(Qt::OtherFocusReason);
    session_.start();
    showSeconds();
    showErrors();
    followRunning();
    speedButton1_->setEnabled(false);
}

void TestView::StopRun() {
    clearRows();
    session_.stop();
    followRunning();
    showSeconds();
    showClock();
    speedButton1_->setEnabled(true);
    button4_->setFocus(Qt::OtherFocusReason);
}

void TestView::FinishRun() {
    // The run's one speed, whether the last row filled up or the finish
    // control was pressed.
    const int speed = session_.finish();
    followRunning();
    feedback_.beep();
    feedback_.message(QString::fromStdString(speedMessage(speed)));
    StopRun();
}

void TestView::Timer1Timer() {
    session_.tickSeconds();
    showSeconds();
}

void TestView::Timer2Timer() {
    session_.tickClock();
    showClock();
}

bool TestView::Memo1KeyPress(const QKeyEvent& key) {
    return typingtests::TypingRow::isFilteredKey(key);
}
bool TestView::Memo2KeyPress(const QKeyEvent& key) {
    return typingtests::TypingRow::isFilteredKey(key);
}
bool TestView::Memo3KeyPress(const QKeyEvent& key) {
    return typingtests::TypingRow::isFilteredKey(key);
}
bool TestView::Memo4KeyPress(const QKeyEvent& key) {
    return typingtests::TypingRow::isFilteredKey(key);
}
bool TestView::Memo5KeyPress(const QKeyEvent& key) {
    return typingtests::TypingRow::isFilteredKey(key);
}

void TestView::Memo1Change() {
    rowChange(0);
}
void TestView::Memo2Change() {
    rowChange(1);
}
void TestView::Memo3Change() {
    rowChange(2);
}
void TestView::Memo4Change() {
    rowChange(3);
}
void TestView::Memo5Change() {
    rowChange(4);
}

void TestView::rowChange(int index) {
    const auto i = static_cast<std::size_t>(index);
    const typingtests::TypingRow* memo = memos_[i];
    const TestSession::RowOutcome outcome =
        session_.changeRow(index, u16(memo->text()), u16(richEdits_[i]->text()), memo->cursorPosition());
    followRunning();
    showErrors();
    switch (outcome.next) {
    case TestSession::Next::Stay:
        break;
    case TestSession::Next::FocusNextRow:
        memos_[i + 1]->setFocus(Qt::OtherFocusReason);
        break;
    case TestSession::Next::Finish:
        Button3Click();
        break;
    }
}

void TestView::Label13Click() {
    host_.leaveTestView();
}

bool TestView::eventFilter(QObject* watched, QEvent* event) {
    // A label has no click of its own: a left-button release over it is one.
    if (watched == label13_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && label13_->rect().contains(mouse->position().toPoint())) {
            Label13Click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TestView::clearRows() {
    // setText rather than clear(): it also empties the undo history, so
    // Ctrl+Z cannot bring back the text of a run that was reset.
    for (typingtests::TypingRow* memo : memos_) {
        memo->setText(QString());
    }
}

void TestView::followRunning() {
    if (!session_.running()) {
        timer1_->stop();
        timer2_->stop();
        return;
    }
    // start() would restart a running timer's second, and a keystroke
    // enables both timers: restarting them on every key would keep the
    // seconds from ever ticking while someone types.
    for (QTimer* timer : {timer1_, timer2_}) {
        if (!timer->isActive()) {
            timer->start();
        }
    }
}

void TestView::showErrors() {
    const QString count = QString::number(session_.errors());
    if (jishu1_->text() == count) {
        return; // most keystrokes count no error: nothing to show or announce
    }
    look::setLabelText(jishu1_, count);
}

void TestView::showClock() {
    const QString text = QString::fromStdString(session_.clock());
    panel6_->setCaption(text);
}

void TestView::showSeconds() {
    look::setLabelText(time_, QString::number(session_.seconds()));
}

} // namespace typingtests
