#pragma once

#include <memory>

class TFormMain;
class TModuloDati;
class TdlgAbout;
class TdlgCalc;
class TdlgLanguage;
class TdlgZoom;
struct ProgramFolders;

// The program's windows, made once for the whole run in the order the program needs them: the
// main window, then its dialogs, attached to it. main() and the tests build them here, so a test
// drives the windows the program shows.
struct ProgramWindows {
    explicit ProgramWindows(TModuloDati &dm, const ProgramFolders &folders);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    std::unique_ptr<TFormMain> main; // first made, last gone
    std::unique_ptr<TdlgLanguage> language;
    std::unique_ptr<TdlgCalc> calc;
    std::unique_ptr<TdlgAbout> about;
    std::unique_ptr<TdlgZoom> zoom;
};
