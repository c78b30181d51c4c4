#include "ui/mainwindow/application.h"

#include "ui/common/errorhandler.h"

QuadreloApplication::QuadreloApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // The name gives the user's data folder (~/.local/share/quadrelo); the desktop entry's name
    // ties the window to its menu entry and icon.
    setApplicationName(QStringLiteral("quadrelo"));
    setApplicationDisplayName(QStringLiteral("QUADRELO"));
    setDesktopFileName(QStringLiteral("org.quadrelo.Quadrelo"));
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
