#include "app/QtStringsTranslator.h"

#include <utility>

namespace app {

QtStringsTranslator::QtStringsTranslator(QString file, QString folder, QObject* parent)
    : QTranslator(parent), file_(std::move(file)), folder_(std::move(folder)) {}

QString QtStringsTranslator::translate(const char* context, const char* sourceText, const char* disambiguation,
                                       int n) const {
    std::call_once(reading_, [this] {
        (void)strings_.load(file_, folder_);
        read_ = true;
    });
    return strings_.translate(context, sourceText, disambiguation, n);
}

bool QtStringsTranslator::isEmpty() const {
    return !read_.load() || strings_.isEmpty();
}

} // namespace app
