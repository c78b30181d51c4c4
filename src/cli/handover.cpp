// quadrelo-cli's export: the reports need the GUI libraries, which no other command loads, so
// the command is run again by quadrelo-cli-report in this same process. Output, exit status and
// signals stay the caller's, and the arguments reach it byte for byte.
#include "cli/cli.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace Cli {

namespace {
char **commandLine = nullptr;
} // namespace

void keepCommandLine(char **argv)
{
    commandLine = argv;
}

void exportReport(Context &)
{
    if (!commandLine)
        throw Failure{DataFailure, QStringLiteral("export: the command line was not kept to hand over")};
    const QString tool = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quadrelo-cli-report"));
    const QByteArray path = QFile::encodeName(tool);
    std::vector<char *> arguments{const_cast<char *>(path.constData())};
    for (char **a = commandLine + 1; *a; ++a)
        arguments.push_back(*a);
    arguments.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    ::execv(path.constData(), arguments.data());
    throw Failure{DataFailure, tool + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno))};
}

} // namespace Cli
