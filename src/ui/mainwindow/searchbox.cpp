/*
 * Keeps an edited flag that every text change sets. Enter clears it and commits at once; losing
 * focus commits later, and only while the flag is still set.
 */
#include "ui/mainwindow/searchbox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

SearchBox::SearchBox(QWidget *parent) : QLineEdit(parent)
{
    // textChanged also fires when the program sets the text, so that counts as an edit too.
    connect(this, &QLineEdit::textChanged, this, [this] { m_edited = true; });
}

void SearchBox::commit()
{
    m_edited = false;
    emit committed();
}

void SearchBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        commit();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SearchBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Another window or a menu taking the focus for a while is not leaving the box.
    if (!m_edited || event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // The flag is cleared before the deferred commit, so a second focus loss does not commit the
    // same text again.
    m_edited = false;
    QTimer::singleShot(0, this, &SearchBox::committed);
}
