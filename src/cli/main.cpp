#include "cli/cli.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    qInstallMessageHandler(Cli::quietMessages);
    Cli::keepCommandLine(argv);
    QCoreApplication app(argc, argv);
    // The window's name: the same user data folder holds the user's basket and settings.
    QCoreApplication::setApplicationName(QStringLiteral("quadrelo"));
    return Cli::run(QCoreApplication::arguments().mid(1));
}
