/*
 * Implements the modal-dialog helper and the test Program, which builds the data module and then
 * the windows over it on a chosen folder. The dialog accessors forward to the windows object,
 * which makes each dialog on first use.
 */
#include "uisupport.h"

#include "app/folders.h"
#include "data/modulodati.h"
#include "ui/calc/dlgcalc.h"
#include "ui/catalog/dlgzoom.h"
#include "ui/help/dlgabout.h"
#include "ui/i18n/dlglanguage.h"
#include "ui/mainwindow/formmain.h"

#include <QApplication>
#include <QTimer>

// Polls every 10 ms. The connection belongs to the timer, so destroying the returned object also
// drops the pending action.
std::unique_ptr<QObject> whenModalShown(std::function<void()> f)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QTimer *t = timer.get();
    QObject::connect(t, &QTimer::timeout, [t, f = std::move(f)] {
        if (!QApplication::activeModalWidget())
            return;
        // Stopping before f runs means f is run only once, even if f itself opens another modal
        // dialog whose loop would keep ticking the timer.
        t->stop();
        f();
    });
    t->start();
    return timer;
}

// dm is declared before windows, so it is built first and can be passed to the windows, and it is
// destroyed after them.
Program::Program(const QString &folder)
    : dm(std::make_unique<TModuloDati>()), windows(std::make_unique<ProgramWindows>(*dm, ProgramFolders::under(folder))),
      main(windows->main.get())
{
}

TdlgLanguage *Program::language() const
{
    return windows->language();
}

TdlgCalc *Program::calc() const
{
    return windows->calc();
}

TdlgAbout *Program::about() const
{
    return windows->about();
}

TdlgZoom *Program::zoom() const
{
    return windows->zoom();
}

// Defaulted here, where the complete types are known, because destroying the unique_ptr members
// needs them.
Program::~Program() = default;
