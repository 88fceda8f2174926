// SelectionProbe: whether the X client that owns the clipboard (or the
// primary selection) answers at all, asked before a paste.
//
// Qt's X11 clipboard waits 5 s for the owner's answer and asks up to three
// times per paste, on the window's thread: an owner that never answers
// froze the window 15 s per Ctrl+V, Shift+Insert or middle click. This asks
// the owner for its targets on a connection of its own and waits at most
// `patience`; an owner that says nothing in that time means no paste. An
// owner that answers is left to Qt, so a paste that works is exactly Qt's.
// The program's own selection, no owner at all, and any platform but X11
// count as answering.
#pragma once

#include <QClipboard>

#include <chrono>

namespace desktop {

bool selectionAnswers(QClipboard::Mode mode, std::chrono::milliseconds patience);

} // namespace desktop
