// SelectionProbe: the text of the clipboard (or the primary selection) of
// another X client, fetched for a paste with a bound on every stage of the
// exchange.
//
// Qt's X11 clipboard waits 5 s for each answer of the owner, up to three
// times a paste, on the window's thread: an owner that never answers froze
// the window 15 s per Ctrl+V, Shift+Insert or middle click, and one that
// answers the list of its formats and then stalls on the data (or starts an
// incremental transfer and sends no chunk) 5 s. This fetches the text on a
// connection of its own (UTF8_STRING, else STRING, incremental transfers
// included), waiting at most `patience` for each answer of the owner; an
// owner silent that long at any stage means no paste. The program's own
// selection, no owner at all, an owner with neither format, and any
// platform but X11 are left to Qt, so that those pastes are exactly Qt's.
#pragma once

#include <QClipboard>
#include <QString>

#include <chrono>

namespace desktop {

struct SelectionText {
    enum class Kind {
        LeaveToQt, // Qt's own paste answers at once here
        Silent,    // the owner stopped answering: no paste
        Text,      // `text` is what the owner has
    };
    Kind kind = Kind::LeaveToQt;
    QString text;
};

SelectionText fetchSelectionText(QClipboard::Mode mode, std::chrono::milliseconds patience);

} // namespace desktop
