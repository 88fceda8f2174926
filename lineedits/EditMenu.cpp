/*
 * Builds the menu afresh for one popup. Each item's enabled state is worked out once, from the
 * field as it stands at the call, and does not follow later changes, so a menu kept for a second
 * popup would show stale states. Picking an item acts directly on the field, which is also the
 * menu's parent.
 */
#include "lineedits/EditMenu.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QStyleHints>

namespace lineedits {

namespace {

// A caption with its shortcut, where the desktop shows shortcuts in
// context menus (as Qt's menu does).
QString captioned(const char* caption, QKeySequence::StandardKey key) {
    QString text = QLineEdit::tr(caption);
    if (!QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus) &&
        QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
        // QMenu draws what follows a tab in its shortcut column.
        text += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    }
    return text;
}

} // namespace

QMenu* editMenu(QLineEdit& edit, const QString& clipboard) {
    auto* menu = new QMenu(&edit);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool editable = !edit.isReadOnly();
    // In the password echo modes the text is hidden, so cut and copy stay disabled.
    const bool plain = edit.echoMode() == QLineEdit::Normal;
    if (editable) {
        QAction* undo = menu->addAction(captioned("&Undo", QKeySequence::Undo), &edit, &QLineEdit::undo);
        undo->setEnabled(edit.isUndoAvailable());
        QAction* redo = menu->addAction(captioned("&Redo", QKeySequence::Redo), &edit, &QLineEdit::redo);
        redo->setEnabled(edit.isRedoAvailable());
        menu->addSeparator();
        QAction* cut = menu->addAction(captioned("Cu&t", QKeySequence::Cut), &edit, &QLineEdit::cut);
        cut->setEnabled(edit.hasSelectedText() && plain);
    }
    QAction* copy = menu->addAction(captioned("&Copy", QKeySequence::Copy), &edit, &QLineEdit::copy);
    copy->setEnabled(edit.hasSelectedText() && plain);
    if (editable) {
        // The text is captured by value, because the caller's string may be gone when the user
        // picks the item.
        QAction* paste = menu->addAction(captioned("&Paste", QKeySequence::Paste), &edit,
                                         [&edit, clipboard] { edit.insert(clipboard); });
        paste->setEnabled(!clipboard.isEmpty());
        // Without a selection del() would remove the character right of the caret, hence the check
        // below.
        QAction* remove = menu->addAction(QLineEdit::tr("Delete"), &edit, [&edit] { edit.del(); });
        remove->setEnabled(!edit.text().isEmpty() && edit.hasSelectedText());
    }
    menu->addSeparator();
    QAction* all = menu->addAction(captioned("Select All", QKeySequence::SelectAll), &edit, &QLineEdit::selectAll);
    all->setEnabled(!edit.text().isEmpty() && edit.selectedText() != edit.text());
    return menu;
}

} // namespace lineedits
