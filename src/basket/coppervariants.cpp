/*
 * Lists the copper variant codes, matches typed or stored text to one of them, and keeps the
 * user's choice. The choice goes to the catalog's environment row 2, or, when the user's files are
 * apart, to the key VarianteRame in section Setup of the user's settings file. choose re-prices
 * the basket before it stores the choice, and puts the previous prices back if storing throws.
 * choiceInForce reads the kept choice back at start-up and falls back to the catalog's variant.
 */
#include "basket/coppervariants.h"

#include "app/folders.h"
#include "app/inifile.h"
#include "basket/basketstore.h"
#include "data/modulodati.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace CopperVariants {

const QStringList &codes()
{
    // Built once on first call and returned by reference, so callers share one list in the price
    // list's order.
    static const QStringList list = {
        QStringLiteral("A"),  QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),  QStringLiteral("E"),  QStringLiteral("F"),
        QStringLiteral("G"),  QStringLiteral("H"), QStringLiteral("I"), QStringLiteral("L"),  QStringLiteral("M"),  QStringLiteral("N"),
        QStringLiteral("O"),  QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("R"),  QStringLiteral("S"),  QStringLiteral("T"),
        QStringLiteral("U"),  QStringLiteral("V"), QStringLiteral("Z"), QStringLiteral("ZA"), QStringLiteral("ZB"), QStringLiteral("ZC"),
        QStringLiteral("ZD"), QStringLiteral("ZE")};
    return list;
}

QString match(const QString &value)
{
    // Blanks are trimmed before comparing, so " zb " gives "ZB"; text naming no listed code, such
    // as "X", gives an empty string.
    const QString wanted = value.trimmed();
    for (const QString &code : codes())
        if (code.compare(wanted, Qt::CaseInsensitive) == 0)
            return code;
    return {};
}

void store(TModuloDati &dm, const QString &code)
{
    Table &ambiente = *dm.tblAmbiente;
    // A closed table or a catalog without the row ID 2 stores nothing and reports nothing.
    if (!ambiente.isActive() || !ambiente.locate({QStringLiteral("ID")}, {2}))
        return;
    ambiente.edit();
    ambiente.setFieldValue(QStringLiteral("Valore"), code);
    ambiente.post();
}

namespace {
const QString section = QStringLiteral("Setup");
const QString key = QStringLiteral("VarianteRame");
} // namespace

void storeChoice(TModuloDati &dm, const ProgramFolders &folders, const QString &code)
{
    // With the user's files kept with the catalog, the choice goes to the catalog row instead of
    // the settings file.
    if (!folders.userFilesApart()) {
        store(dm, code);
        return;
    }
    QString error;
    // A failed write is thrown with the settings file's native path in front, so choose can undo
    // the re-pricing and pass the failure on.
    if (!IniFile::write(folders.settingsFile(), section, key, code, &error))
        throw std::runtime_error((QDir::toNativeSeparators(folders.settingsFile()) + QStringLiteral(": ") + error).toStdString());
}

void choose(TModuloDati &dm, const ProgramFolders &folders, const QString &code, const QString &previous)
{
    // Re-priced first, in one transaction: a failure there stores nothing. A choice that cannot be
    // stored puts the old prices back, so the basket and the stored variant never disagree.
    const bool reprice = Basket::lineCount(dm) > 0;
    if (reprice)
        Basket::applyVariantPrices(dm, code);
    try {
        storeChoice(dm, folders, code);
    } catch (...) {
        // With no previous variant, nothing is re-priced back and the lines keep the new variant's
        // prices.
        if (reprice && !previous.isEmpty()) {
            try {
                Basket::applyVariantPrices(dm, previous);
            } catch (...) {
                // The first failure is the one to report.
            }
        }
        // Rethrows the storage failure, not any failure from putting the old prices back.
        throw;
    }
}

QString choiceInForce(const ProgramFolders &folders, const QString &catalogVariant)
{
    if (folders.userFilesApart() && QFileInfo::exists(folders.settingsFile())) {
        // A kept value naming no listed variant counts as none, so the catalog's variant is used.
        QString kept = match(IniFile::read(folders.settingsFile(), section, key));
        if (!kept.isEmpty())
            return kept;
    }
    return catalogVariant;
}

} // namespace CopperVariants
