/*
 * Scans UTF-16 text for surrogates with no neighbour to pair with, and rebuilds the text without
 * them while moving a cursor to match.
 */
#include "lineedits/WholeCharacters.h"

namespace lineedits {

namespace {

// Whether the code unit at `i` is a surrogate without its partner.
bool isHalf(QStringView text, qsizetype i) {
    const QChar c = text[i];
    if (c.isHighSurrogate()) {
        return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    }
    if (c.isLowSurrogate()) {
        return i == 0 || !text[i - 1].isHighSurrogate();
    }
    return false;
}

} // namespace

bool hasHalfCharacters(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isHalf(text, i)) {
            return true;
        }
    }
    return false;
}

bool dropHalfCharacters(QString& text, int& cursor) {
    if (!hasHalfCharacters(text)) {
        return false;
    }
    QString whole;
    whole.reserve(text.size());
    // Only halves dropped before the cursor move it: with a lone half at index 1, a cursor at 3
    // becomes 2 and a cursor at 1 stays.
    int kept = cursor;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Judged on the untouched input, so dropping one half cannot change the verdict on its
        // neighbours.
        if (!isHalf(text, i)) {
            whole.append(text[i]);
        } else if (i < cursor) {
            --kept;
        }
    }
    text = whole;
    cursor = kept;
    return true;
}

} // namespace lineedits
