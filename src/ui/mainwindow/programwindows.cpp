#include "ui/mainwindow/programwindows.h"

#include "app/folders.h"
#include "ui/calc/dlgcalc.h"
#include "ui/catalog/dlgzoom.h"
#include "ui/help/dlgabout.h"
#include "ui/i18n/dlglanguage.h"
#include "ui/mainwindow/formmain.h"

ProgramWindows::ProgramWindows(TModuloDati &dm, const ProgramFolders &folders) : main(std::make_unique<TFormMain>(dm, folders))
{
    TFormMain *w = main.get();
    language = std::make_unique<TdlgLanguage>(
        dm, folders, [w] { return w->state().language(); }, w);
    calc = std::make_unique<TdlgCalc>(w);
    about = std::make_unique<TdlgAbout>(w);
    zoom = std::make_unique<TdlgZoom>([w](int source) { return w->currentProductImageFile(source); }, w);
    main->attachDialogs(language.get(), calc.get(), about.get(), zoom.get());
}

// The members go in reverse order: the dialogs, the window's children, first, then the window.
ProgramWindows::~ProgramWindows() = default;
