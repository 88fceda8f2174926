// The look's widgets: captions shown literally, and a placed label that is
// always the size of its text.
#include "look/CaptionText.h"
#include "look/Fonts.h"
#include "look/PlacedLabel.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

// Checks literalCaption, which doubles ampersands because Qt captions take a single one as the
// mark of a shortcut key, and the label from placeLabel, whose size after each setLabelText must
// equal that of a plain QLabel adjusted to the same font and text.
TEST(CaptionText, AmpersandsAreShownLiterally) {
    struct Case {
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {"! @ # $ % ^ & * ( )", "! @ # $ % ^ && * ( )"}, {"&", "&&"}, {"&&", "&&&&"}, {"测试一", "测试一"}};
    for (const Case& c : cases) {
        EXPECT_EQ(look::literalCaption(QString::fromUtf8(c.text)), QString::fromUtf8(c.caption)) << c.text;
    }
}

TEST(AutoSizeLabel, IsAlwaysTheSizeOfItsTextAlsoWhenATextComesBack) {
    QWidget parent;
    QLabel* label = look::placeLabel(&parent, "Label1", QString(), {0, 0}, look::songFont(35, true), Qt::yellow);
    QLabel reference;
    reference.setTextFormat(Qt::PlainText);
    reference.setMargin(0);
    reference.setIndent(0);
    reference.setContentsMargins(0, 0, 0, 0);
    const auto expectSized = [&](const char* text) {
        reference.setFont(label->font());
        reference.setText(QString::fromLatin1(text));
        reference.adjustSize();
        EXPECT_EQ(label->size(), reference.size()) << text;
    };
    // Wide and narrow texts alternate and return, so a size left over from the text before would
    // show.
    for (const char* text : {"W", "I", "&", "W", "I", "MM", "&"}) {
        look::setLabelText(label, QString::fromLatin1(text));
        expectSized(text);
    }
    // "W" was already sized in the larger font; now it must get the size of the new one.
    label->setFont(look::songFont(13));
    look::setLabelText(label, QStringLiteral("W"));
    expectSized("W");
}
