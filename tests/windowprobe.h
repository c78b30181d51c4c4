#pragma once

// Reaching a window's private controls and handlers as the toolkit does: by object name and by
// the meta-object, so tests and benchmarks drive the window without being its friends.
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

// The child of that name and type; throws when the window has none, so a renamed control fails
// the test that reaches it instead of crashing it.
template<class T>
T *named(const QObject &window, const char *name)
{
    T *child = window.findChild<T *>(QLatin1String(name));
    if (!child)
        throw std::logic_error(std::string("no control named ") + name);
    return child;
}

// Runs a handler (a slot of the window) by name, as a signal would.
inline void invoke(QObject &window, const char *handler)
{
    if (!QMetaObject::invokeMethod(&window, handler, Qt::DirectConnection))
        throw std::logic_error(std::string("no handler named ") + handler);
}

inline void invoke(QObject &window, const char *handler, const QString &argument)
{
    if (!QMetaObject::invokeMethod(&window, handler, Qt::DirectConnection, Q_ARG(QString, argument)))
        throw std::logic_error(std::string("no handler named ") + handler);
}
