#include "app/singleinstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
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
} // namespace

InstanceChannel::InstanceChannel(const QString &folder, QObject *parent)
    : QObject(parent), m_path(QDir(folder).filePath(QStringLiteral("quadrelo.socket")))
{
}

InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::listen()
{
    // Only the window that holds the guard listens, so a socket left by a crashed run can go.
    QLocalServer::removeServer(m_path);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                while (socket->canReadLine()) {
                    const QByteArray line = socket->readLine();
                    if (line == showRequest) {
                        emit showRequested();
                    } else if (line.startsWith(openRequest) && line.endsWith('\n')) {
                        emit showRequested();
                        emit openRequested(QString::fromUtf8(line.mid(openRequest.size()).chopped(1)));
                    }
                }
            });
        }
    });
    return m_server->listen(m_path);
}

bool InstanceChannel::askToShow(int timeoutMs, const QString &file) const
{
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // A path cannot hold a newline here: the line would end early, so such a file is not sent.
    if (!file.isEmpty() && !file.contains(QLatin1Char('\n')))
        socket.write(openRequest + file.toUtf8() + '\n');
    else
        socket.write(showRequest);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}
