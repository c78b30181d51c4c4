/*
 * Keeps at most one member of a family down while still letting a down member be released: add
 * makes each button or action checkable and sends its toggled signal to memberToggled, which
 * unchecks every other checked member when one goes down and does nothing when one comes up.
 */
#include "ui/mainwindow/familybuttons.h"

#include <QAbstractButton>
#include <QAction>

void FamilyButtonGroup::add(QObject *member)
{
    m_members << member;
    if (auto *button = qobject_cast<QAbstractButton *>(member)) {
        button->setCheckable(true);
        connect(button, &QAbstractButton::toggled, this, [this, member](bool on) { memberToggled(member, on); });
    } else if (auto *action = qobject_cast<QAction *>(member)) {
        action->setCheckable(true);
        connect(action, &QAction::toggled, this, [this, member](bool on) { memberToggled(member, on); });
    }
}

void FamilyButtonGroup::memberToggled(QObject *member, bool down)
{
    if (!down)
        return;
    // Unchecking another member fires its toggled(false), which returns at once above, so the loop
    // does not recurse.
    for (QObject *other : m_members)
        if (other != member && other->property("checked").toBool())
            other->setProperty("checked", false);
}

void FamilyButtonGroup::releaseAll()
{
    for (QObject *m : m_members)
        m->setProperty("checked", false);
}

// Returns the first checked member in the order added, or null when none is down.
QObject *FamilyButtonGroup::downMember() const
{
    for (QObject *m : m_members)
        if (m->property("checked").toBool())
            return m;
    return nullptr;
}
