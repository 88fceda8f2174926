#include "app/QtStringsTranslator.h"

#include <utility>

namespace app {

QtStringsTranslator::QtStringsTranslator(QString file, QString folder, QObject* parent)
    : QTranslator(parent), file_(std::move(file)), folder_(std::move(folder)) {}

QString QtStringsTranslator::translate(const char* context, const char* sourceText, const char* disambiguation,
                                       int n) const {
    // Reading the file may itself ask for a string (the text of an error
    // opening it): asked on the thread that reads, it gets Qt's own words
    // rather than waiting for the reading it is part of.
    thread_local bool readingHere = false;
    if (readingHere) {
        return {};
    }
    std::call_once(reading_, [this] {
        readingHere = true;
        (void)strings_.load(file_, folder_);
        readingHere = false;
        read_ = true;
    });
    return strings_.translate(context, sourceText, disambiguation, n);
}

bool QtStringsTranslator::isEmpty() const {
    return !read_.load() || strings_.isEmpty();
}

} // namespace app
