/*
 * Doubles each '&' in a copy: "A&B" becomes "A&&B".
 */
#include "look/CaptionText.h"

#include <QString>

namespace look {

QString literalCaption(const QString& text) {
    QString caption = text;
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

} // namespace look
