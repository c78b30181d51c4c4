#pragma once

#include <QString>
#include <QStringList>

class TModuloDati;
struct ProgramFolders;

namespace CopperVariants {

// The copper variants in the order the ribbon offers them; each names a price column.
const QStringList &codes();

// The listed variant a stored or typed value names, without regard to letter case or surrounding
// blanks; empty when it names none (no price column belongs to it).
QString match(const QString &value);

// Keeps the choice in the catalog's environment row 2; a catalog without that row keeps nothing.
void store(TModuloDati &dm, const QString &code);

// The user's choice of variant. Where the user's files are apart from an installed catalog, it is
// kept in the user's settings file, so that a catalog that is read-only or replaced by an update
// neither refuses nor loses it; otherwise in the catalog.
void storeChoice(TModuloDati &dm, const ProgramFolders &folders, const QString &code);
// A new variant in force: the basket's lines re-priced from it and the choice stored, both or
// neither; throws when either fails, the basket then priced from `previous` as before.
void choose(TModuloDati &dm, const ProgramFolders &folders, const QString &code, const QString &previous);
// The variant in force at start-up: the user's kept choice when there is one, else the catalog's.
QString choiceInForce(const ProgramFolders &folders, const QString &catalogVariant);

} // namespace CopperVariants
