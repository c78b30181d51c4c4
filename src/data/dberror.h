#pragma once

#include <QString>
#include <stdexcept>

// Errors of the database engine and of the data layer. An error met while using one of the
// program's files names the file and what was being done with it, and keeps the engine's own
// text as the detail; message() reads well on its own, in English.
// The headlines of an error in English; the words a user reads come from i18n/dberrortexts.h.
namespace DbErrorEnglish {
inline constexpr const char *OpenFailed = "The database file %1 could not be opened.";
inline constexpr const char *ReadFailed = "The data could not be read from the file %1.";
inline constexpr const char *WriteFailed = "The changes could not be saved to the file %1.";
inline constexpr const char *Unavailable = "The file %1 is not in use: it could not be read.";
} // namespace DbErrorEnglish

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
