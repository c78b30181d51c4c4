/*
 * Builds the user's message for a database error: a headline chosen by the failed operation, with
 * the file filled into its %1, then the engine's detail after a blank line.
 * describeUnopenedDatabases puts a start-up notice first and then one such message per file that
 * failed.
 */
#include "i18n/dberrortexts.h"

#include <QDir>

namespace OwnTexts {
// The English texts are the data layer's own, so an error reads the same before it is translated.
const OwnText DbOpenFailed{"msgDbOpenFailed", DbErrorEnglish::OpenFailed};
const OwnText DbReadFailed{"msgDbReadFailed", DbErrorEnglish::ReadFailed};
const OwnText DbWriteFailed{"msgDbWriteFailed", DbErrorEnglish::WriteFailed};
const OwnText DbUnavailable{"msgDbUnavailable", DbErrorEnglish::Unavailable};
const OwnText DbStartUpFailed{"msgDbStartUpFailed",
                              "Some of the program's data files could not be opened; the program goes on without them."};
} // namespace OwnTexts

namespace {

QString textOf(const OwnTextSource &texts, const OwnText &text)
{
    // An empty source gives the built-in English, so these messages can be shown before any
    // translation is loaded.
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

} // namespace

QString describeDbError(const DbError &error, const OwnTextSource &texts)
{
    const OwnText *headline = headlineOf(error.operation());
    // Operation Other has no headline, so only the detail is shown, without the file name.
    if (!headline)
        return error.detail();
    // Native separators: on Windows "data/Zentrova.mdb" appears as "data\Zentrova.mdb" in the
    // headline.
    QString text = textOf(texts, *headline).arg(QDir::toNativeSeparators(error.file()));
    if (!error.detail().isEmpty())
        text += QStringLiteral("\n\n") + error.detail();
    return text;
}

QString describeUnopenedDatabases(const std::vector<DbError> &failures, const OwnTextSource &texts)
{
    // With an empty failures list the result is the start-up sentence alone.
    QStringList parts{textOf(texts, OwnTexts::DbStartUpFailed)};
    for (const DbError &failure : failures)
        parts << describeDbError(failure, texts);
    return parts.join(QStringLiteral("\n\n"));
}
