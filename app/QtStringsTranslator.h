// QtStringsTranslator: Qt's own strings in Chinese (a line edit's context
// menu: 撤消, 复制, 粘贴, ...; the names of actions a screen reader asks
// for), read from Qt's translation file when Qt first asks for one of
// them. The first frame shows none, and reading the file at start-up
// mapped its 48 kB for the whole run of a learner who may never open a
// context menu. Until it is read the translator says it is empty, so that
// installing it sends no language change (whose handling would ask it at
// once); a file that is missing or damaged leaves Qt's strings English, as
// without the translator. Safe to ask from any thread.
#pragma once

#include <QString>
#include <QTranslator>

#include <atomic>
#include <mutex>

namespace app {

class QtStringsTranslator : public QTranslator {
public:
    // `file` as QTranslator::load takes it (without .qm), in `folder`.
    QtStringsTranslator(QString file, QString folder, QObject* parent = nullptr);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override;

    // Whether the file has been read (for tests).
    bool read() const { return read_.load(); }

private:
    const QString file_;
    const QString folder_;
    mutable std::once_flag reading_;
    mutable std::atomic<bool> read_{false};
    mutable QTranslator strings_;
};

} // namespace app
