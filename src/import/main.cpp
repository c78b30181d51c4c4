// quadrelo-import SOURCE --out TARGET [--force] [--quiet]: the maker's Access data folder into a
// Data folder the program opens. The Access library runs only in a child of this program
// (`quadrelo-import --read FILE`), so a fault inside it ends the child, never the import.
#include "import/childreader.h"
#include "import/importer.h"
#include "import/mdbreader.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace {

// Flushed after each line, so progress appears while a long table is still being read; the local
// 8-bit encoding suits the terminal.
void print(FILE *to, const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), to);
    std::fflush(to);
}

const char *const Usage = "Usage: quadrelo-import SOURCE --out TARGET [--force] [--quiet]\n"
                          "\n"
                          "Turns a data folder with the maker's Access databases (SOURCE/Database/Zentrova.mdb,\n"
                          "Translations.mdb, ZEstimate.mdb, ZEstimate.mod) into a Data folder QUADRELO opens:\n"
                          "each database becomes an SQLite file of the same name with every table, column and value,\n"
                          "the other folders are copied as they are. TARGET is made only when everything succeeded.\n"
                          "\n"
                          "  --out TARGET  the Data folder to make\n"
                          "  --force       replace TARGET when it exists\n"
                          "  --quiet       no progress and no report, only errors\n"
                          "\n"
                          "Exit status: 0 done, 2 bad usage, 3 a database could not be read or lacks what the program needs.\n";

// The child: reads one Access file and writes what it reads as frames.
int readChild(const QString &file)
{
    // Wraps the process's stdout stream so that FrameWriter can write to it as a QIODevice.
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 3;
    Import::FrameWriter frames(out);
    try {
        // A ReadError's reason reaches the parent as an error frame, where it is reported with the
        // file's name; any other exception ends the child without a done frame, which the parent
        // also reports as an error.
        Import::MdbReader().read(file, frames);
    } catch (const Import::ReadError &e) {
        frames.failed(e.reason);
        out.flush();
        return 3;
    }
    // Sent only after a complete read; the flush makes sure every buffered frame reaches the
    // parent.
    frames.done();
    out.flush();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    // Exactly "--read FILE" selects the child mode, which is how ChildReader starts this same
    // program.
    if (args.size() == 2 && args[0] == QLatin1String("--read"))
        return readChild(args[1]);

    Import::Options options;
    bool quiet = false;
    // Accepts "--out TARGET" or "--out=TARGET"; the first argument not starting with "--" is the
    // source, and a second such argument, an unknown option or a trailing "--out" is bad usage.
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (a == QLatin1String("--out") && i + 1 < args.size())
            options.target = args[++i];
        else if (a.startsWith(QLatin1String("--out=")))
            options.target = a.mid(6);
        else if (a == QLatin1String("--force"))
            options.force = true;
        else if (a == QLatin1String("--quiet"))
            quiet = true;
        else if (!a.startsWith(QLatin1String("--")) && options.source.isEmpty())
            options.source = a;
        else {
            print(stderr, QStringLiteral("quadrelo-import: %1 is not an option here").arg(a));
            std::fputs(Usage, stderr);
            return Import::BadUsage;
        }
    }
    if (options.source.isEmpty() || options.target.isEmpty()) {
        std::fputs(Usage, stderr);
        return Import::BadUsage;
    }

    // The child is this same executable with --read; ChildReader appends the file to read.
    Import::ChildReader reader(QCoreApplication::applicationFilePath(), {QStringLiteral("--read")});
    // A line per table while it runs, on a terminal only.
    const bool terminal = !quiet && ::isatty(fileno(stdout));
    const Import::Outcome outcome = Import::run(options, reader, [terminal](const QString &line) {
        if (terminal)
            print(stdout, line);
    });
    // Printed even after a failure, listing the tables finished before it.
    if (!quiet)
        for (const QString &line : Import::reportLines(outcome.tables))
            print(stdout, line);
    // The message goes to stderr and the exit status is the one run chose, 2 or 3.
    if (outcome.exit != Import::Done) {
        print(stderr, QStringLiteral("quadrelo-import: ") + outcome.message);
        return outcome.exit;
    }
    if (!quiet)
        print(stdout, QStringLiteral("%1 is ready").arg(options.target));
    return Import::Done;
}
