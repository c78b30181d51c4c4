#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// The guard of the basket: a lock file beside the basket it protects, so every window and command
// line that writes that basket meets it, whatever session or runtime folder it runs in. The window
// holds it for its whole run (which also keeps it a single instance); a command line holds it for
// one command. The lock is the kernel's advisory lock on the file, released when its holder ends,
// however it ends: a crash never leaves the basket locked. The file only says who holds it.
class BasketGuard {
public:
    enum class Role { Window, Command };
    enum class Holder { None, Window, Command };

    // Waits up to waitMs while another command line holds the basket; a window never waits for.
    BasketGuard(const QString &lockFolder, Role role, int waitMs = 0);
    ~BasketGuard();
    BasketGuard(const BasketGuard &) = delete;
    BasketGuard &operator=(const BasketGuard &) = delete;

    bool acquired() const { return m_acquired; }
    // Who holds it when it was not acquired.
    Holder heldBy() const { return m_heldBy; }
    QString lockFilePath() const { return m_path; }
    static QString fileName() { return QStringLiteral("quadrelo.lock"); }
    // The folder of the runtime files (the socket a second start talks to).
    static QString runtimeFolder();

private:
    QString m_path;
    int m_fd = -1;
    bool m_acquired = false;
    Holder m_heldBy = Holder::None;
};

class QSocketNotifier;

// How a second start reaches the running program: a local socket in the runtime folder, only for
// this user. The running program listens; a second start asks it to bring its window to the
// front, then ends.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit InstanceChannel(const QString &folder = BasketGuard::runtimeFolder(), QObject *parent = nullptr);
    ~InstanceChannel() override;
    // For the running program; false when the socket cannot be made.
    bool listen();
    // For a second start: true when the running program took the request. With a file, the
    // running program is also asked to open it.
    bool askToShow(int timeoutMs = 2000, const QString &file = QString()) const;
    QString socketPath() const { return m_path; }

signals:
    void showRequested();
    void openRequested(const QString &file);

private:
    void acceptRequests();
    void readRequest(int client, QSocketNotifier *reader);

    QString m_path;
    int m_listening = -1;
    QHash<int, QByteArray> m_pending; // by client: what it sent short of a whole line
};
