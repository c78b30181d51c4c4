#include "app/singleinstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

BasketGuard::Holder readHolder(int fd)
{
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    // A holder that has not yet said who it is counts as a command line: worth waiting for.
    return n > 0 && std::strncmp(text, "window", 6) == 0 ? BasketGuard::Holder::Window : BasketGuard::Holder::Command;
}

} // namespace

BasketGuard::BasketGuard(const QString &lockFolder, Role role, int waitMs) : m_path(QDir(lockFolder).filePath(fileName()))
{
    QDir().mkpath(lockFolder);
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        // A folder nobody can write holds no basket anyone can change: nothing to guard.
        m_acquired = true;
        return;
    }
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            const QByteArray owner = (role == Role::Window ? "window " : "command ") + QByteArray::number(qint64(::getpid())) + '\n';
            // Who holds it is only information for the others; the lock itself is what guards.
            const bool said = ::ftruncate(m_fd, 0) == 0 && ::pwrite(m_fd, owner.constData(), size_t(owner.size()), 0) == owner.size();
            Q_UNUSED(said);
            m_acquired = true;
            m_heldBy = Holder::None;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            m_acquired = true; // a file system without locks: as without a guard
            return;
        }
        m_heldBy = readHolder(m_fd);
        if (m_heldBy == Holder::Window || waited.elapsed() >= waitMs)
            return;
        QThread::msleep(50);
    }
}

BasketGuard::~BasketGuard()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock; the file stays for the next holder
}

QString BasketGuard::runtimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

namespace {
const QByteArray showRequest = QByteArrayLiteral("show\n");
const QByteArray openRequest = QByteArrayLiteral("open "); // then the file's path in UTF-8 and a newline
constexpr qsizetype LongestRequest = 64 * 1024;

// False when the path does not fit a socket's address.
bool socketAddress(const QString &path, sockaddr_un &address)
{
    const QByteArray name = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    if (name.isEmpty() || name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

} // namespace

InstanceChannel::InstanceChannel(const QString &folder, QObject *parent)
    : QObject(parent), m_path(QDir(folder).filePath(QStringLiteral("quadrelo.socket")))
{
}

InstanceChannel::~InstanceChannel()
{
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        ::close(it.key());
    if (m_listening >= 0) {
        ::close(m_listening);
        ::unlink(QFile::encodeName(m_path).constData());
    }
}

bool InstanceChannel::listen()
{
    sockaddr_un address;
    if (m_listening >= 0 || !socketAddress(m_path, address))
        return m_listening >= 0;
    // Only the window that holds the guard listens, so a socket left by a crashed run can go.
    ::unlink(address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // Asking needs write access to the socket: only this user has it.
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 || ::chmod(address.sun_path, 0600) != 0
        || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    m_listening = fd;
    auto *incoming = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(incoming, &QSocketNotifier::activated, this, [this] { acceptRequests(); });
    return true;
}

void InstanceChannel::acceptRequests()
{
    for (;;) {
        const int client = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            if (errno == EINTR)
                continue;
            return; // none left, or one that gave up before it was taken
        }
        m_pending.insert(client, QByteArray());
        auto *reader = new QSocketNotifier(client, QSocketNotifier::Read, this);
        connect(reader, &QSocketNotifier::activated, this, [this, client, reader] { readRequest(client, reader); });
    }
}

void InstanceChannel::readRequest(int client, QSocketNotifier *reader)
{
    QByteArray received = m_pending.value(client);
    bool ended = false;
    for (;;) {
        char chunk[4096];
        const ssize_t n = ::read(client, chunk, sizeof chunk);
        if (n > 0) {
            received.append(chunk, qsizetype(n));
            if (received.size() > LongestRequest) {
                ended = true; // no request is that long: whoever sends it is not a second start
                received.clear();
                break;
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    QList<QByteArray> lines;
    for (qsizetype end = received.indexOf('\n'); end >= 0; end = received.indexOf('\n')) {
        lines << received.left(end + 1);
        received.remove(0, end + 1);
    }
    if (ended) {
        reader->setEnabled(false);
        reader->deleteLater();
        m_pending.remove(client);
        ::close(client);
    } else {
        m_pending.insert(client, received);
    }
    // Last, with the channel's state settled: a handler may ask the user and run an event loop.
    for (const QByteArray &line : lines) {
        if (line == showRequest) {
            emit showRequested();
        } else if (line.startsWith(openRequest)) {
            emit showRequested();
            emit openRequested(QString::fromUtf8(line.mid(openRequest.size()).chopped(1)));
        }
    }
}

bool InstanceChannel::askToShow(int timeoutMs, const QString &file) const
{
    sockaddr_un address;
    if (!socketAddress(m_path, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A running program that does not take the request in time is as good as none.
    const timeval wait{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    bool sent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
        // A path cannot hold a newline here: the line would end early, so such a file is not sent.
        const QByteArray request = !file.isEmpty() && !file.contains(QLatin1Char('\n')) ? openRequest + file.toUtf8() + '\n' : showRequest;
        qsizetype written = 0;
        while (written < request.size()) {
            const ssize_t n = ::write(fd, request.constData() + written, size_t(request.size() - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            written += n;
        }
        sent = written == request.size();
    }
    ::close(fd);
    return sent;
}
