#pragma once

#include <QString>

// The INI settings file: "[Section]" lines followed by "Key=Value" lines.
// Reading a missing file or key gives the empty string; writing creates the file when needed and
// keeps every other line as it was. Section and key names match without regard to case.
namespace IniFile {

QString read(const QString &path, const QString &section, const QString &key);
// False when the file could not be written; error then says which step failed, with the path.
bool write(const QString &path, const QString &section, const QString &key, const QString &value, QString *error = nullptr);

} // namespace IniFile
