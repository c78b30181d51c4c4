#include "cli/cli.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
// Qt's own notes (a runtime folder it had to choose, a font it lacks) are not for a script's
// reader: stderr keeps the one line of a failure and the program's warnings.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}
} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(quietMessages);
    QCoreApplication app(argc, argv);
    // The window's name: the same user data folder holds the user's basket and settings.
    QCoreApplication::setApplicationName(QStringLiteral("quadrelo"));
    return Cli::run(QCoreApplication::arguments().mid(1));
}
