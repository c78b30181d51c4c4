#pragma once

#include <QLockFile>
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
