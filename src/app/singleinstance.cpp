#include "app/singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

SingleInstanceGuard::SingleInstanceGuard(const QString &lockFolder)
    : m_path(QDir(lockFolder).filePath(QStringLiteral("quadrelo.lock")))
{
    QDir().mkpath(lockFolder);
    m_lock = std::make_unique<QLockFile>(m_path);
    // Staleness by age would let a second copy in after a long session; a dead owner is enough.
    m_lock->setStaleLockTime(0);
    m_acquired = m_lock->tryLock(0);
}

QString SingleInstanceGuard::defaultFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

namespace {
const QByteArray showRequest = QByteArrayLiteral("show\n");
} // namespace

InstanceChannel::InstanceChannel(const QString &lockFolder, QObject *parent)
    : QObject(parent), m_path(QDir(lockFolder).filePath(QStringLiteral("quadrelo.socket")))
{
}

InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::listen()
{
    // Only the holder of the guard listens, so a socket left by a crashed run can go.
    QLocalServer::removeServer(m_path);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->canReadLine() && socket->readLine() == showRequest)
                    emit showRequested();
            });
        }
    });
    return m_server->listen(m_path);
}

bool InstanceChannel::askToShow(int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(showRequest);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}
