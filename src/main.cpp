#include "app/folders.h"
#include "app/singleinstance.h"
#include "data/modulodati.h"
#include "ui/common/errorhandler.h"
#include "ui/mainwindow/application.h"
#include "ui/mainwindow/fontsahead.h"
#include "ui/mainwindow/formmain.h"
#include "ui/mainwindow/programwindows.h"

#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("QUADRELO needs a graphical display: no DISPLAY or WAYLAND_DISPLAY is set.\n", stderr);
        return 2;
    }

    FontConfigurationAhead fonts;
    QuadreloApplication app(argc, argv);

    const ProgramFolders folders = ProgramFolders::forThisRun();
    // A command line writing the basket just now is waited for; a running window is not.
    const BasketGuard instance(QFileInfo(folders.estimateFile()).absolutePath(), BasketGuard::Role::Window, 10000);
    InstanceChannel channel;
    // A file handed over by the desktop (the entry's %f) or typed after the program's name.
    const QStringList arguments = QApplication::arguments();
    const QString file = arguments.size() > 1 ? QFileInfo(arguments.at(1)).absoluteFilePath() : QString();
    if (!instance.acquired()) {
        // Never a second window: the running one comes to the front instead, and opens the file.
        if (instance.heldBy() == BasketGuard::Holder::Command || !channel.askToShow(2000, file))
            QApplication::beep();
        return 0;
    }

    TModuloDati dm;
    fonts.finish();
    const ProgramWindows windows(dm, folders);
    TFormMain &formMain = *windows.main;

    if (!formMain.startUp())
        return 0;
    channel.listen();
    QObject::connect(&channel, &InstanceChannel::showRequested, &formMain, [&formMain] {
        formMain.setWindowState(formMain.windowState() & ~Qt::WindowMinimized);
        formMain.show();
        formMain.raise();
        formMain.activateWindow();
    });
    QObject::connect(&channel, &InstanceChannel::openRequested, &formMain,
                     [&formMain](const QString &path) { guarded([&] { formMain.openEstimateFile(path); }); });
    if (!file.isEmpty())
        QTimer::singleShot(0, &formMain, [&formMain, file] { guarded([&] { formMain.openEstimateFile(file); }); });
    return QApplication::exec();
}
