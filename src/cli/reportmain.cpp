// quadrelo-cli-report: the command line with its export command, which quadrelo-cli hands over to.
#include "cli/cli.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    qInstallMessageHandler(Cli::quietMessages);
    // Reports are laid out with fonts and drawn with pictures: that takes a GUI application, which
    // the offscreen platform gives without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quadrelo"));
    return Cli::run(QCoreApplication::arguments().mid(1));
}
