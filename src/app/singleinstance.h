#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

// The system-wide guard named "quadrelo": the first instance holds it until it ends.
// A lock left behind by a crashed instance does not block the next start.
class SingleInstanceGuard {
public:
    explicit SingleInstanceGuard(const QString &lockFolder = defaultFolder());
    bool acquired() const { return m_acquired; }
    QString lockFilePath() const { return m_path; }
    static QString defaultFolder();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_acquired = false;
};

class QLocalServer;

// How a second start reaches the running program: a local socket beside the guard's lock. The
// running program listens; a second start asks it to bring its window to the front, then ends.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit InstanceChannel(const QString &lockFolder = SingleInstanceGuard::defaultFolder(), QObject *parent = nullptr);
    ~InstanceChannel() override;
    // For the running program; false when the socket cannot be made.
    bool listen();
    // For a second start: true when the running program took the request.
    bool askToShow(int timeoutMs = 2000) const;
    QString socketPath() const { return m_path; }

signals:
    void showRequested();

private:
    QString m_path;
    QLocalServer *m_server = nullptr;
};
