/*
 * Replaces a file as a whole: the content goes to a temporary file in the same folder, named from
 * the target and the process id. That file is flushed to disk and renamed over the target, then
 * the folder is synced so the new entry lasts too. write creates and fills the temporary and hands
 * it to commit for the fsync, close, rename and folder sync. On every failure after the temporary
 * is opened, it is unlinked, the strerror text goes into *error when one is given, and false is
 * returned.
 */
#include "app/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {

namespace {

// Always returns false so that callers can return its result directly.
bool fail(QString *error, const QString &, int code)
{
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(code));
    return false;
}

// The folder's entry of the new name reaches the disk too.
void syncFolder(const QString &path)
{
    // If the folder cannot be opened nothing is synced, and the write still counts as done.
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QString temporaryPathFor(const QString &path)
{
    const QFileInfo target(path);
    // For /home/u/a.ini in process 42 this gives /home/u/.a.ini.42.tmp. Being in the target's
    // folder, the rename stays within one file system.
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".") + QString::number(::getpid())
           + QStringLiteral(".tmp");
}

bool commit(const QString &temporary, const QString &path, QString *error)
{
    const QByteArray temp = QFile::encodeName(temporary);
    // The temporary is reopened by name only to fsync it; if it cannot be opened, it is removed
    // anyway.
    const int fd = ::open(temp.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        ::unlink(temp.constData());
        return fail(error, path, code);
    }
    const bool synced = ::fsync(fd) == 0;
    // errno is saved straight after fsync because close may overwrite it.
    const int syncError = errno;
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    if (!synced || !closed) {
        ::unlink(temp.constData());
        // When both fail, the sync error is the one reported.
        return fail(error, path, !synced ? syncError : closeError);
    }
    // rename replaces an existing target in one step, so readers see either the old file or the
    // new one.
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        return fail(error, path, code);
    }
    syncFolder(path);
    return true;
}

bool write(const QString &path, const QByteArray &content, QString *error)
{
    // A folder at the target path is refused before anything is created.
    if (QFileInfo(path).isDir())
        return fail(error, path, EISDIR);
    const QString temporary = temporaryPathFor(path);
    const QByteArray temp = QFile::encodeName(temporary);
    // The target's permissions where there is one; a new file is the user's to read and write.
    struct stat old { };
    // The mask 07777 keeps the special bits as well as rwx. As with any O_CREAT, the process umask
    // still applies to the mode.
    const mode_t mode = ::stat(QFile::encodeName(path).constData(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return fail(error, path, errno);
    qsizetype done = 0;
    // Partial writes carry on from where they stopped and EINTR is retried. A write of zero bytes
    // counts as ENOSPC. Empty content skips the loop and commits an empty file.
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + done, size_t(content.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int code = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(temp.constData());
            return fail(error, path, code);
        }
        done += n;
    }
    // close can report a write error that was delayed, so its failure also aborts.
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        return fail(error, path, code);
    }
    return commit(temporary, path, error);
}

} // namespace AtomicFile
