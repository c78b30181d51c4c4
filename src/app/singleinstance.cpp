#include "app/singleinstance.h"

#include <QDir>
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
