#pragma once

#include <QList>
#include <QObject>

// An exclusive group in which at most one button is down and a down button can be released
// again. Members are checkable buttons or checkable actions.
class FamilyButtonGroup : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void add(QObject *member);
    void releaseAll();
    QObject *downMember() const;
    const QList<QObject *> &members() const { return m_members; }

private:
    void memberToggled(QObject *member, bool down);
    QList<QObject *> m_members;
};
