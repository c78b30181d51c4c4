// Cold start: from launching the program on the sample catalog to its main window mapped on the
// X display, beside an empty maximised QMainWindow launched the same way, and that window showing
// one word. Each run is a new process, ended once its window is mapped. It needs DISPLAY;
// bench/startup.sh runs it on its own Xvfb at 1600 x 900.
#include "app/inifile.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstring>
#include <sys/select.h>
#include <unistd.h>

namespace {

// The sample catalog copied once, so that the runs never write into the build's own Data.
struct ProgramFolder {
    QTemporaryDir dir;
    ProgramFolder()
    {
        QProcess copy;
        copy.start(QStringLiteral("cp"), {QStringLiteral("-R"), QStringLiteral(QUADRELO_DATA_DIR), dir.path() + QStringLiteral("/Data")});
        if (!copy.waitForFinished(60000) || copy.exitCode() != 0)
            qFatal("the sample catalog could not be copied");
        IniFile::write(dir.path() + QStringLiteral("/Quadrelo.ini"), QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"),
                       QStringLiteral("EN"));
    }
};

// The title as the toolkit sets it: _NET_WM_NAME in UTF-8.
bool titleContains(Display *display, Window window, const char *title)
{
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *value = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &items, &after, &value) == Success && value) {
        found = std::strstr(reinterpret_cast<const char *>(value), title) != nullptr;
        XFree(value);
    }
    return found;
}

// Seconds from launch to the mapping of a top-level window whose title holds title; 0 when none
// came within the time allowed.
double launchToMap(Display *display, const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
                   const char *title)
{
    // Events of earlier runs are not this one's.
    XSync(display, True);

    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    process.start(program, arguments);
    double seconds = 0;
    const Clock::time_point deadline = start + std::chrono::seconds(30);
    while (seconds == 0 && Clock::now() < deadline) {
        if (XPending(display) == 0) {
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(ConnectionNumber(display), &fds);
            timeval wait{0, 100000};
            select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &wait);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && titleContains(display, event.xmap.window, title))
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    process.kill();
    process.waitForFinished(10000);
    return seconds;
}

// Xvfb now and then refuses a connection while others come and go: a few more tries.
Display *openDisplay()
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (Display *display = XOpenDisplay(nullptr))
            return display;
        usleep(20000);
    }
    qFatal("no X display: run bench/startup.sh, or set DISPLAY");
}

void measure(benchmark::State &state, const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
             const char *title)
{
    Display *display = openDisplay();
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    for (auto _ : state) {
        const double seconds = launchToMap(display, program, arguments, env, title);
        if (seconds == 0) {
            state.SkipWithError("the window was not mapped within 30 s");
            break;
        }
        state.SetIterationTime(seconds);
    }
    XCloseDisplay(display);
}

void BM_ColdStart(benchmark::State &state)
{
    static ProgramFolder folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUADRELO_HOME"), folder.dir.path());
    measure(state, QStringLiteral(QUADRELO_PROGRAM), {}, env, "QUADRELO");
}

void BM_ColdStart_EmptyWindow(benchmark::State &state)
{
    measure(state, QStringLiteral(QUADRELO_EMPTY_WINDOW), {}, QProcessEnvironment::systemEnvironment(), "Empty window");
}

// The same window showing one word: the floor of any first screen with text on it.
void BM_ColdStart_OneLabel(benchmark::State &state)
{
    measure(state, QStringLiteral(QUADRELO_EMPTY_WINDOW), {QStringLiteral("--label")}, QProcessEnvironment::systemEnvironment(),
            "One label");
}

} // namespace

BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_ColdStart_EmptyWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_ColdStart_OneLabel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

BENCHMARK_MAIN();
