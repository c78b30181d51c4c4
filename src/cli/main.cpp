#include "cli/cli.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>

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
    // Reports are laid out with fonts and drawn with pictures: that takes a GUI application, which
    // the offscreen platform gives without a display. Every other command needs the core only.
    bool report = false;
    for (int i = 1; i < argc; ++i)
        report = report || std::strcmp(argv[i], "export") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (report) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The window's name: the same user data folder holds the user's basket and settings.
    QCoreApplication::setApplicationName(QStringLiteral("quadrelo"));
    return Cli::run(QCoreApplication::arguments().mid(1));
}
