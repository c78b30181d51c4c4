#pragma once

#include <QString>
#include <QStringList>

class TModuloDati;

namespace CopperVariants {

// The copper variants in the order the ribbon offers them; each names a price column.
const QStringList &codes();

// The listed variant a stored or typed value names, without regard to letter case or surrounding
// blanks; empty when it names none (no price column belongs to it).
QString match(const QString &value);

// Keeps the choice in the catalog's environment row 2; a catalog without that row keeps nothing.
void store(TModuloDati &dm, const QString &code);

} // namespace CopperVariants
