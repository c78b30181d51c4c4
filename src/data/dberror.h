#pragma once

#include "i18n/owntexts.h"

#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

// Errors of the database engine and of the data layer. An error met while using one of the
// program's files names the file and what was being done with it, and keeps the engine's own
// text as the detail; message() reads well on its own, in English.
class DbError : public std::runtime_error {
public:
    enum class Operation {
        Other, // an error of the program's own data handling
        Open, // opening the file or checking that it is a sound database
        Read, // reading from it
        Write, // saving to it
        Unavailable, // the file could not be opened earlier and is not in use
    };

    explicit DbError(const QString &message) : DbError(Operation::Other, QString(), message) { }
    // damaged: the engine found the file itself broken, so further use of it can only fail.
    DbError(Operation operation, const QString &file, const QString &detail, bool damaged = false);

    const QString &message() const { return m_message; }
    Operation operation() const { return m_operation; }
    const QString &file() const { return m_file; }
    const QString &detail() const { return m_detail; }
    bool damaged() const { return m_damaged; }

private:
    Operation m_operation;
    bool m_damaged;
    QString m_file;
    QString m_detail;
    QString m_message;
};

// How a text of our own is put into the user's language; an empty function gives English.
using OwnTextSource = std::function<QString(const OwnText &)>;

// The error as the user reads it: what failed with which file, then the engine's text.
QString describeDbError(const DbError &error, const OwnTextSource &texts);

// One report for the files that could not be opened, each named with its reason.
QString describeUnopenedDatabases(const std::vector<DbError> &failures, const OwnTextSource &texts);

namespace OwnTexts {
extern const OwnText DbOpenFailed;
extern const OwnText DbReadFailed;
extern const OwnText DbWriteFailed;
extern const OwnText DbUnavailable;
extern const OwnText DbStartUpFailed;
} // namespace OwnTexts
