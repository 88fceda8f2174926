// CaptionText: captions are shown literally. Qt takes '&' in menu and button
// captions as the marker of a shortcut letter; doubling it shows the '&'
// itself. Labels need no escaping when their text format is Qt::PlainText.
#pragma once

class QString;

namespace look {

// The caption for a QAction or a button that shows `text` as it stands.
QString literalCaption(const QString& text);

} // namespace look
