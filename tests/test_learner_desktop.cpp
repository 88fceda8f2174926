// What a learner's own desktop brings along: an input method that was left
// on, and a screen reader. The practice fields keep the input method out;
// the views tell a screen reader what is on them. (The real fcitx5 and Orca
// are run by tests/smoke/fcitx_test.py and tests/smoke/orca_test.py.)
#include "support/FormFixture.h"

#include "drills/DrillView.h"
#include "freepractice/FreePracticeSheet.h"
#include "typingtests/TestView.h"
#include "widgets/DrillInput.h"
#include "widgets/SelectAllLineEdit.h"
#include "widgets/TypingRow.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QLineEdit>

#include <string>
#include <utility>
#include <vector>

namespace {

class LearnerDesktop : public FormFixture {
protected:
    // Every field a learner types into, by name: the drill input, the five
    // typing rows and the eleven free practice rows.
    std::vector<std::pair<QString, QLineEdit*>> practiceFields() const {
        std::vector<std::pair<QString, QLineEdit*>> fields{{QStringLiteral("Edit1"), form->drillView()->Edit1()}};
        for (int i = 0; i < typingtests::TestView::kRows; ++i) {
            fields.emplace_back(QStringLiteral("Memo%1").arg(i + 1), form->testView()->memo(i));
        }
        for (int k = 0; k < freepractice::FreePracticeSheet::kRows; ++k) {
            fields.emplace_back(QStringLiteral("Edit%1").arg(k + 3), form->sheet()->row(k));
        }
        return fields;
    }

    // What an input method's platform plug-in asks the focused object
    // (fcitx5's and ibus's Qt plug-ins send this event).
    static std::string askedEnabled(QObject* object) {
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QCoreApplication::sendEvent(object, &query);
        return answer(query.value(Qt::ImEnabled));
    }
    static std::string answer(const QVariant& value) {
        return value.isValid() ? (value.toBool() ? "true" : "false") : "no answer";
    }
};

} // namespace

TEST_F(LearnerDesktop, NoPracticeFieldTakesAnInputMethod) {
    // Each view in front in turn, so that every field can hold the focus.
    const auto fields = practiceFields();
    ASSERT_EQ(fields.size(), 17U);
    for (const auto& [name, field] : fields) {
        if (name.startsWith(QStringLiteral("Memo"))) {
            choose("N8");
        } else if (name == QStringLiteral("Edit1")) {
            choose("asd");
        } else {
            choose("N21");
        }
        field->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QGuiApplication::focusObject(), field) << name.toStdString();
        EXPECT_EQ(field->objectName(), name);
        EXPECT_FALSE(field->testAttribute(Qt::WA_InputMethodEnabled)) << name.toStdString();
        EXPECT_EQ(askedEnabled(field), "false") << name.toStdString();
        EXPECT_EQ(answer(QGuiApplication::inputMethod()->queryFocusObject(Qt::ImEnabled, QVariant())), "false")
            << name.toStdString();
        // The other queries are still answered as by any line edit.
        field->setText(QStringLiteral("ab"));
        field->setCursorPosition(1);
        QInputMethodQueryEvent caret(Qt::ImCursorPosition);
        QCoreApplication::sendEvent(field, &caret);
        EXPECT_EQ(caret.value(Qt::ImCursorPosition).toInt(), 1) << name.toStdString();
    }
}

TEST_F(LearnerDesktop, APlainLineEditWouldTakeTheInputMethod) {
    // The control: without the fields' own answer, Qt says yes even with
    // the attribute off, which is why the attribute alone is not enough.
    QLineEdit plain(form->client());
    plain.setAttribute(Qt::WA_InputMethodEnabled, false);
    EXPECT_EQ(askedEnabled(&plain), "true");
}
