// Surrogates: a character beyond the basic plane (U+1F600, 😀) and its two
// UTF-16 halves, for the tests of whole characters at a length limit.
#pragma once

#include <QChar>
#include <QString>

namespace testsupport {

inline const QChar kHigh(0xD83D);
inline const QChar kLow(0xDE00);
inline const QString kGrin = QString(kHigh) + kLow;

} // namespace testsupport
