/*
 * Doubles each ampersand so Qt draws it instead of underlining a mnemonic: "A&B" becomes "A&&B".
 */
#include "widgets/CaptionText.h"

#include <QString>

namespace widgets {

QString literalCaption(const QString& text) {
    QString caption = text;
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

} // namespace widgets
