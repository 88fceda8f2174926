#include "drills/DrillView.h"

#include "desktop/Feedback.h"
#include "drills/DrillInput.h"
#include "drills/KeyboardView.h"
#include "drills/core/DrillCatalogue.h"
#include "look/BevelPanel.h"
#include "look/ClassicPalette.h"
#include "look/Fonts.h"
#include "look/PlacedLabel.h"
#include "viewhost/ViewHost.h"

#include <QAccessible>
#include <QLabel>

namespace drills {

namespace {

using namespace look::classic;
} // namespace

DrillView::DrillView(QWidget* client, viewhost::ViewHost& host, desktop::Feedback& feedback)
    : QObject(client), host_(host), feedback_(feedback) {
    setObjectName(QStringLiteral("DrillView"));
    buildLayout(client);
    // Before any drill, a screen reader reads the invitation to choose one
    // in the drill input, which holds the focus.
    edit1_->setSpokenPrompt(spokenPrompt());
    connect(edit1_, &QLineEdit::textEdited, this, [this] { Edit1Change(); });
}

void DrillView::buildLayout(QWidget* client) {
    using look::placeLabel;
    using look::rowFont;
    using look::songFont;

    // The drill input comes first: it holds the focus at start-up.
    edit1_ = new drills::DrillInput(client);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setGeometry(160, 336, 33, 21);
    edit1_->setFont(songFont(13));
    edit1_->setAccessibleName(QStringLiteral("练习输入"));

    image1_ = new KeyboardView(stepper_, client);
    image1_->setAccessibleName(QStringLiteral("键盘图"));

    label1_ = placeLabel(client, "Label1", QString(), {326, 7}, rowFont(35, true), kYellow);
    label2_ = placeLabel(client, "Label2", QString(), {480, 10}, rowFont(29, true), kYellow);
    label3_ = placeLabel(client, "Label3", QStringLiteral("练习:"), {246, 8}, songFont(29), kWhite, {73, 29});
    label4_ = placeLabel(client, "Label4", QStringLiteral("小写:"), {424, 16}, songFont(21), kWhite, {53, 21});
    label1_->setAccessibleDescription(QStringLiteral("要按的键"));
    label2_->setAccessibleDescription(QStringLiteral("小写"));
    label3_->hide();
    label4_->hide();

    placeLabel(client, "Label5", QStringLiteral("F1"), {16, 256}, songFont(13), kYellow);
    placeLabel(client, "Label6", QStringLiteral("显示图片"), {40, 256}, songFont(13), kWhite);
    placeLabel(client, "Label7", QStringLiteral("F2"), {104, 256}, songFont(13), kYellow);
    placeLabel(client, "Label8", QStringLiteral("取消图片"), {128, 256}, songFont(13), kWhite);
    label9_ = placeLabel(client, "Label9", QStringLiteral("您还没选择练习,请选择!"), {218, 256}, songFont(13), kWhite);

    // Created after Image1 and so stacked above it; from the same corner (16, 48), 558 by 201
    // covers the whole 555 by 198 picture.
    panel1_ = new look::BevelPanel(client);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setGeometry(16, 48, 558, 201);
    panel1_->setBevels(look::BevelPanel::Bevel::Lowered, look::BevelPanel::Bevel::None);
    panel1_->setBackground(kNavy);
    panel1_->setFont(look::kaiFont(24, true));
    panel1_->setCaptionColor(kYellow);
    panel1_->setCaption(QStringLiteral("我想试试,不用提示!"));
    panel1_->hide();
}

void DrillView::SelectDrill(int drill) {
    if (drill < 0 || drill >= kDrillCount) {
        return;
    }
    const Drill& d = kDrills[static_cast<std::size_t>(drill)];
    host_.bringToFront(nullptr);
    label3_->show();
    label4_->show();
    Button2Click();
    stepper_.SetStep(d.firstStep);
    showStepper();
    host_.checkMenuItem(d.menuItem);
    look::setLabelText(label9_, QString::fromUtf8(d.status));
    // The focus comes back to the drill input from the menu, and a screen
    // reader reads out its text then: the drill's status line, once, and
    // the key to press.
    edit1_->setSpokenPrompt(label9_->text() + QStringLiteral("，") + spokenPrompt());
    focusInput();
}

// Does not clear the old highlights; the caller does so first. From step 139 it passes the jump at
// 140 and shows step 108, S.
void DrillView::Button1Click() {
    stepper_.Advance();
    showStepper();
}

void DrillView::Button2Click() {
    stepper_.HideAllHighlights();
}

void DrillView::Edit1Change() {
    // The stepper holds the prompt; Label1 only shows it.
    if (edit1_->text() != prompt()) {
        feedback_.beep();
    } else {
        Button2Click();
        edit1_->selectAll();
        Button1Click();
    }
    // A screen reader says which key to press next: after a wrong key, once
    // the beep has sounded, the same key again (before any drill, nothing
    // new: the invitation stays the input's text).
    if (!prompt().isEmpty()) {
        edit1_->announcePrompt(spokenPrompt());
    }
    edit1_->selectAll();
}

void DrillView::focusInput() {
    edit1_->setFocus(Qt::OtherFocusReason);
}

void DrillView::setCoverVisible(bool visible) {
    panel1_->setVisible(visible);
}

void DrillView::setKeyboardPicture(const QImage& picture) {
    image1_->setPicture(picture);
}

void DrillView::showStepper() {
    look::setLabelText(label1_, prompt());
    look::setLabelText(label2_, QString::fromLatin1(stepper_.lowerPrompt().c_str()));
    image1_->refreshHighlights();
    // Sent after the label has its new text, so a screen reader that queries the label on this
    // event finds the new prompt.
    QAccessibleEvent changed(label1_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

QString DrillView::prompt() const {
    return QString::fromLatin1(stepper_.upperPrompt().c_str());
}

QString DrillView::spokenPrompt() const {
    // A screen reader follows the focused drill input, whose accessible text
    // names the key to press, or before any drill the status line's
    // invitation to choose one. Nothing visible changes.
    const QString key = prompt();
    return key.isEmpty() ? label9_->text() : QStringLiteral("请按 ") + key;
}

} // namespace drills
