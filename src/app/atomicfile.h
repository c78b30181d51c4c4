#pragma once

#include <QByteArray>
#include <QString>

// Files replaced whole or not at all. The new content goes to a temporary file beside the target;
// only when it is written, flushed to the disk and closed does it take the target's name. Every
// step is checked: a full disk or a read-only folder is reported by the first step that failed
// (the system's words for it; the caller names the file), and the old file stays as it was.
namespace AtomicFile {

bool write(const QString &path, const QByteArray &content, QString *error = nullptr);

// For writers that fill a file of their own: a temporary name beside the target, then commit()
// makes it durable and renames it over the target (or removes it and says why).
QString temporaryPathFor(const QString &path);
bool commit(const QString &temporary, const QString &path, QString *error = nullptr);

} // namespace AtomicFile
