/*
 * Names the application and its organization, and catches any exception thrown while an event is
 * delivered, reporting it and returning false so the event loop keeps running.
 */
#include "ui/application.h"

#include "ui/errorhandler.h"

QuadreloApplication::QuadreloApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("QUADRELO"));
    setApplicationDisplayName(QStringLiteral("QUADRELO"));
    setOrganizationName(QStringLiteral("QUADRELO"));
}

bool QuadreloApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
        return false;
    }
}
