#pragma once

#include <memory>

class TFormMain;
class TModuloDati;
class TdlgAbout;
class TdlgCalc;
class TdlgLanguage;
class TdlgZoom;
struct ProgramFolders;

// The program's windows for the whole run: the main window, made first, and its dialogs, made
// the first time one is needed and attached to it. main() and the tests build them here, so a
// test drives the windows the program shows.
struct ProgramWindows {
    explicit ProgramWindows(TModuloDati &dm, const ProgramFolders &folders);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    TdlgLanguage *language();
    TdlgCalc *calc();
    TdlgAbout *about();
    TdlgZoom *zoom();

    std::unique_ptr<TFormMain> main; // first made, last gone

private:
    std::unique_ptr<TdlgLanguage> m_language;
    std::unique_ptr<TdlgCalc> m_calc;
    std::unique_ptr<TdlgAbout> m_about;
    std::unique_ptr<TdlgZoom> m_zoom;
};
