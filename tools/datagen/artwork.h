#pragma once

#include <QString>
#include <QStringList>

namespace DataGen {

// The language dialog's background: room on the right for the buttons, at the bottom for the
// licence line.
void writeLanguageBackground(const QString &path);

// A simple paginated PDF document: a title, then paragraphs (blank lines separate them;
// a line starting with "# " is a heading).
void writeTextPdf(const QString &path, const QString &title, const QString &text);

} // namespace DataGen
