/*
 * Shows errors in a box with a single OK button, through the message service.
 */
#include "ui/errorhandler.h"

#include "data/dberror.h"
#include "ui/messageservice.h"

void reportError(const QString &text)
{
    Services::messages().show(MessageKind::Error, MessageButtons::Ok, text);
}

void reportCurrentException()
{
    try {
        // Rethrows the exception in flight, so this works only inside a catch block, as guarded
        // calls it.
        throw;
    } catch (const DbError &e) {
        reportError(e.message());
    } catch (const std::exception &e) {
        reportError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportError(QStringLiteral("Unexpected error"));
    }
}
