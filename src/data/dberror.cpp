#include "data/dberror.h"

#include <QDir>

namespace OwnTexts {
const OwnText DbOpenFailed{"msgDbOpenFailed", "The database file %1 could not be opened."};
const OwnText DbReadFailed{"msgDbReadFailed", "The data could not be read from the file %1."};
const OwnText DbWriteFailed{"msgDbWriteFailed", "The changes could not be saved to the file %1."};
const OwnText DbUnavailable{"msgDbUnavailable", "The file %1 is not in use: it could not be read."};
const OwnText DbStartUpFailed{"msgDbStartUpFailed",
                              "Some of the program's data files could not be opened; the program goes on without them."};
} // namespace OwnTexts

namespace {

QString textOf(const OwnTextSource &texts, const OwnText &text)
{
    return texts ? texts(text) : QString::fromUtf8(text.english);
}

const OwnText *headlineOf(DbError::Operation operation)
{
    switch (operation) {
    case DbError::Operation::Open:
        return &OwnTexts::DbOpenFailed;
    case DbError::Operation::Read:
        return &OwnTexts::DbReadFailed;
    case DbError::Operation::Write:
        return &OwnTexts::DbWriteFailed;
    case DbError::Operation::Unavailable:
        return &OwnTexts::DbUnavailable;
    case DbError::Operation::Other:
        break;
    }
    return nullptr;
}

QString describe(DbError::Operation operation, const QString &file, const QString &detail, const OwnTextSource &texts)
{
    const OwnText *headline = headlineOf(operation);
    if (!headline)
        return detail;
    QString text = textOf(texts, *headline).arg(QDir::toNativeSeparators(file));
    if (!detail.isEmpty())
        text += QStringLiteral("\n\n") + detail;
    return text;
}

} // namespace

DbError::DbError(Operation operation, const QString &file, const QString &detail, bool damaged)
    : std::runtime_error(describe(operation, file, detail, {}).toStdString()), m_operation(operation), m_damaged(damaged), m_file(file),
      m_detail(detail), m_message(QString::fromUtf8(what()))
{
}

QString describeDbError(const DbError &error, const OwnTextSource &texts)
{
    return describe(error.operation(), error.file(), error.detail(), texts);
}

QString describeUnopenedDatabases(const std::vector<DbError> &failures, const OwnTextSource &texts)
{
    QStringList parts{textOf(texts, OwnTexts::DbStartUpFailed)};
    for (const DbError &failure : failures)
        parts << describeDbError(failure, texts);
    return parts.join(QStringLiteral("\n\n"));
}
