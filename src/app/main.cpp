/*
 * Starts the program. It refuses to run without a display and lets a second start only beep and
 * leave. It then builds the data module, the main form and the dialogs around it, and hands
 * control to the Qt event loop unless start-up fails.
 */
#include "app/folders.h"
#include "app/singleinstance.h"
#include "data/modulodati.h"
#include "ui/application.h"
#include "ui/dlgabout.h"
#include "ui/dlgcalc.h"
#include "ui/dlglanguage.h"
#include "ui/dlgzoom.h"
#include "ui/formmain.h"

#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    // A set QT_QPA_PLATFORM lets it run without either display variable; exit code 2 tells this
    // case apart from the normal 0.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("QUADRELO needs a graphical display: no DISPLAY or WAYLAND_DISPLAY is set.\n", stderr);
        return 2;
    }

    QuadreloApplication app(argc, argv);

    const SingleInstanceGuard instance;
    if (!instance.acquired()) {
        QApplication::beep();
        return 0;
    }

    const QString programFolder = ProgramFolders::programFolder();
    TModuloDati dm;
    TFormMain formMain(dm, programFolder);
    // The lambdas read the form's language and product image on each call, so the dialogs see
    // later changes. Declared after formMain, the dialogs are destroyed before it.
    TdlgLanguage dlgLanguage(dm, programFolder, [&formMain] { return formMain.ISOLanguageCode; }, &formMain);
    TdlgCalc dlgCalc(&formMain);
    TdlgAbout dlgAbout(&formMain);
    TdlgZoom dlgZoom([&formMain](int source) { return formMain.currentProductImageFile(source); }, &formMain);
    formMain.attachDialogs(&dlgLanguage, &dlgCalc, &dlgAbout, &dlgZoom);

    // A failed start-up ends with 0 without entering the event loop.
    if (!formMain.startUp())
        return 0;
    return QApplication::exec();
}
