/*
 * Builds a DbError's message from an English headline for the operation, with the file path in
 * native separators, then a blank line and the engine's detail when there is one. An error of
 * Operation::Other has no headline, so its message is just the detail.
 */
#include "data/dberror.h"

#include <QDir>

namespace {

QString describe(DbError::Operation operation, const QString &file, const QString &detail)
{
    const char *headline = nullptr;
    switch (operation) {
    case DbError::Operation::Open:
        headline = DbErrorEnglish::OpenFailed;
        break;
    case DbError::Operation::Read:
        headline = DbErrorEnglish::ReadFailed;
        break;
    case DbError::Operation::Write:
        headline = DbErrorEnglish::WriteFailed;
        break;
    case DbError::Operation::Unavailable:
        headline = DbErrorEnglish::Unavailable;
        break;
    case DbError::Operation::Other:
        break;
    }
    if (!headline)
        return detail;
    QString text = QString::fromUtf8(headline).arg(QDir::toNativeSeparators(file));
    if (!detail.isEmpty())
        text += QStringLiteral("\n\n") + detail;
    return text;
}

} // namespace

// The text is built once for std::runtime_error and read back from what(), so message() and what()
// give the same words.
DbError::DbError(Operation operation, const QString &file, const QString &detail, bool damaged)
    : std::runtime_error(describe(operation, file, detail).toStdString()), m_operation(operation), m_damaged(damaged), m_file(file),
      m_detail(detail), m_message(QString::fromUtf8(what()))
{
}
