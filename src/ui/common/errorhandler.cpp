/*
 * Shows any exception that escapes an event handler in an error box, then passes a damaged
 * database file to an installed handler. Each ErrorActivity on the stack checks in its destructor
 * whether an exception is unwinding, and the innermost one stores its text in a shared pointer.
 * reportCurrentException takes and clears that pointer, rethrows the current exception to pick the
 * right text, and puts the activity's wording first. It then shows the box and only after that
 * calls the damaged-file handler. It must run inside a catch block, because it rethrows.
 */
#include "ui/common/errorhandler.h"

#include "i18n/dberrortexts.h"
#include "ui/common/messageservice.h"

namespace {

OwnTextSource &errorTexts()
{
    static OwnTextSource texts;
    return texts;
}

std::function<void(const QString &)> &damagedFileHandler()
{
    static std::function<void(const QString &)> handler;
    return handler;
}

// The activity an error in flight left; taken by the report.
const OwnText *g_failedActivity = nullptr;

QString own(const OwnText &text)
{
    return errorTexts() ? errorTexts()(text) : QString::fromUtf8(text.english);
}

} // namespace

void setErrorTexts(OwnTextSource texts)
{
    errorTexts() = std::move(texts);
}

void setDamagedFileHandler(std::function<void(const QString &file)> handler)
{
    damagedFileHandler() = std::move(handler);
}

ErrorActivity::ErrorActivity(const OwnText &activity) : m_activity(activity), m_uncaught(std::uncaught_exceptions())
{
}

// Comparing with the count taken at construction tells unwinding that started inside this scope
// apart from an exception already in flight when the object was made.
ErrorActivity::~ErrorActivity()
{
    // The innermost activity says best what was being done.
    if (std::uncaught_exceptions() > m_uncaught && !g_failedActivity)
        g_failedActivity = &m_activity;
}

void reportError(const QString &text)
{
    Services::messages().show(MessageKind::Error, MessageButtons::Ok, text);
}

void reportCurrentException()
{
    const OwnText *activity = g_failedActivity;
    // Cleared first, so a later error raised outside any activity does not inherit this one's
    // wording.
    g_failedActivity = nullptr;
    QString text;
    QString damagedFile;
    try {
        throw;
    } catch (const DbError &e) {
        text = describeDbError(e, errorTexts());
        if (e.damaged())
            damagedFile = e.file();
    } catch (const std::exception &e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
        text = QStringLiteral("Unexpected error");
    }
    if (activity)
        text = own(*activity) + QLatin1Char('\n') + text;
    reportError(text);
    if (!damagedFile.isEmpty() && damagedFileHandler())
        damagedFileHandler()(damagedFile);
}
