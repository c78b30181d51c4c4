/*
 * Reads and edits single keys of an INI file held as a list of text lines. readLines splits the
 * file, notes whether it used CRLF and drops the empty piece after the last newline. read()
 * returns the first matching key in any section of the matching name. write() replaces or inserts
 * one line in the first matching section and writes the whole file back through AtomicFile with
 * the file's own line ending.
 */
#include "app/inifile.h"

#include "app/atomicfile.h"

#include <QFile>
#include <QStringList>

namespace IniFile {

namespace {

bool isSection(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    // "[" alone is rejected by the size check, while "[]" is taken as a section with an empty
    // name.
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool isKey(const QString &line, const QString &key, QString *value)
{
    const int eq = line.indexOf(QLatin1Char('='));
    // A line starting with ';' is a comment even when it holds '=', as in "; Key=1"; the key is
    // compared trimmed and without regard to case.
    if (eq < 0 || line.trimmed().startsWith(QLatin1Char(';')))
        return false;
    if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    *value = line.mid(eq + 1).trimmed();
    return true;
}

QStringList readLines(const QString &path, bool *crlf)
{
    QFile f(path);
    // A missing or unreadable file reads as no lines with crlf left false, so write() then creates
    // the file with "\n" endings.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(f.readAll());
    *crlf = text.contains(QLatin1String("\r\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // Text ending in a newline splits into a last empty piece; dropping it keeps write() from
    // adding a blank line on every save.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

QString read(const QString &path, const QString &section, const QString &key)
{
    bool crlf = false;
    const QStringList lines = readLines(path, &crlf);
    bool inSection = false;
    for (const QString &line : lines) {
        QString name;
        if (isSection(line, &name)) {
            // Every header resets the flag, so a later section with the same name is searched as
            // well.
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && isKey(line, key, &value))
            return value;
    }
    return {};
}

bool write(const QString &path, const QString &section, const QString &key, const QString &value, QString *error)
{
    bool crlf = false;
    QStringList lines = readLines(path, &crlf);
    const QString entry = key + QLatin1Char('=') + value;
    int sectionLine = -1;
    int insertAt = -1;
    bool done = false;
    for (int i = 0; i < lines.size() && !done; ++i) {
        QString name;
        if (isSection(lines[i], &name)) {
            // Any header after the matching one ends the search: only the first matching section
            // is edited.
            if (sectionLine >= 0)
                break; // end of our section
            if (name.compare(section, Qt::CaseInsensitive) == 0) {
                sectionLine = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionLine < 0)
            continue;
        QString old;
        if (isKey(lines[i], key, &old)) {
            lines[i] = entry;
            done = true;
        } else if (!lines[i].trimmed().isEmpty()) {
            // insertAt follows the last non-blank line of the section, so a new key goes before
            // blank lines. For "[A]", "x=1", "", "[B]" it is inserted at index 2.
            insertAt = i + 1;
        }
    }
    if (!done) {
        if (sectionLine < 0) {
            // A blank line separates a new section from the content before it.
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines << QString();
            lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
        } else {
            lines.insert(insertAt, entry);
        }
    }
    // Whole or not at all: a failed write never truncates the settings.
    const QString eol = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    // The trailing eol restores the final newline that readLines dropped.
    return AtomicFile::write(path, (lines.join(eol) + eol).toUtf8(), error);
}

} // namespace IniFile
