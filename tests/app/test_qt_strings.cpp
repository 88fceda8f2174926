// Qt's own strings in Chinese, read when Qt first asks for one: nothing is
// read when the translator is installed (no language change goes out),
// the first question reads the file and gets Qt's translation, and a file
// that is not there leaves Qt's strings as they are.
#include "app/QtStringsTranslator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the language changes the application is sent.
class LanguageChanges : public QObject {
public:
    LanguageChanges() { QCoreApplication::instance()->installEventFilter(this); }
    ~LanguageChanges() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange) {
            ++count;
        }
        return false;
    }
};

const QString kFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);

TEST(QtStrings, ReadWhenFirstAskedAndTranslatedAsQtsFile) {
    LanguageChanges changes;
    auto* translator = new app::QtStringsTranslator(QStringLiteral("qtbase_zh_CN"), kFolder);
    QCoreApplication::installTranslator(translator);
    EXPECT_FALSE(translator->read());
    EXPECT_EQ(changes.count, 0) << "a language change would have Qt ask at once";
    QTranslator whole;
    ASSERT_TRUE(whole.load(QStringLiteral("qtbase_zh_CN"), kFolder)) << "Qt's translations are installed";
    const QString undo = QLineEdit::tr("&Undo");
    EXPECT_TRUE(translator->read());
    EXPECT_FALSE(translator->isEmpty());
    EXPECT_EQ(undo, whole.translate("QLineEdit", "&Undo"));
    EXPECT_TRUE(undo.startsWith(QStringLiteral("撤消"))) << undo.toStdString();
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

TEST(QtStrings, AMissingFileLeavesQtsStrings) {
    const std::unique_ptr<app::QtStringsTranslator> translator =
        std::make_unique<app::QtStringsTranslator>(QStringLiteral("qtbase_xx_NOWHERE"), kFolder);
    QCoreApplication::installTranslator(translator.get());
    EXPECT_EQ(QLineEdit::tr("&Undo"), QStringLiteral("&Undo"));
    EXPECT_TRUE(translator->read());
    EXPECT_TRUE(translator->isEmpty());
    QCoreApplication::removeTranslator(translator.get());
}

} // namespace
