/*
 * Makes the main window first and gives it four makers, one for each dialog; the window decides
 * when to call them. Each maker builds its dialog with the window as parent, keeps it in this
 * object's unique_ptr and returns the raw pointer. The accessors only pass on what the window
 * holds. Destruction runs in reverse declaration order, so the dialogs go before main.
 */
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
    TFormMain::DialogMakers makers;
    // The folders are copied and dm is held by reference. The language dialog reads the current
    // language through a callback, so it sees a language changed after it was made.
    makers.language = [this, &dm, folders, w] {
        m_language = std::make_unique<TdlgLanguage>(
            dm, folders, [w] { return w->state().language(); }, w);
        return m_language.get();
    };
    makers.calc = [this, w] {
        m_calc = std::make_unique<TdlgCalc>(w);
        return m_calc.get();
    };
    makers.about = [this, w] {
        m_about = std::make_unique<TdlgAbout>(w);
        return m_about.get();
    };
    makers.zoom = [this, w] {
        // The zoom dialog asks the window for the current image file of a given source each time,
        // rather than being handed a file once.
        m_zoom = std::make_unique<TdlgZoom>([w](int source) { return w->currentProductImageFile(source); }, w);
        return m_zoom.get();
    };
    main->attachDialogs(std::move(makers));
}

TdlgLanguage *ProgramWindows::language()
{
    return main->languageDialog();
}

TdlgCalc *ProgramWindows::calc()
{
    return main->calcDialog();
}

TdlgAbout *ProgramWindows::about()
{
    return main->aboutDialog();
}

TdlgZoom *ProgramWindows::zoom()
{
    return main->zoomDialog();
}

// The members go in reverse order: the dialogs, the window's children, first, then the window.
// main is declared before them, so it goes last.
ProgramWindows::~ProgramWindows() = default;
