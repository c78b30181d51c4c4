#pragma once

#include <QString>
#include <stdexcept>

// Errors of the database engine and of the data layer. The message is shown as it stands by the
// general error handler, so it must read well on its own.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
