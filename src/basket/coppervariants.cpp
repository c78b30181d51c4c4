#include "basket/coppervariants.h"

#include "app/folders.h"
#include "app/inifile.h"
#include "data/modulodati.h"

#include <QFileInfo>

namespace CopperVariants {

const QStringList &codes()
{
    static const QStringList list = {
        QStringLiteral("A"),  QStringLiteral("B"),  QStringLiteral("C"),  QStringLiteral("D"),  QStringLiteral("E"),
        QStringLiteral("F"),  QStringLiteral("G"),  QStringLiteral("H"),  QStringLiteral("I"),  QStringLiteral("L"),
        QStringLiteral("M"),  QStringLiteral("N"),  QStringLiteral("O"),  QStringLiteral("P"),  QStringLiteral("Q"),
        QStringLiteral("R"),  QStringLiteral("S"),  QStringLiteral("T"),  QStringLiteral("U"),  QStringLiteral("V"),
        QStringLiteral("Z"),  QStringLiteral("ZA"), QStringLiteral("ZB"), QStringLiteral("ZC"), QStringLiteral("ZD"),
        QStringLiteral("ZE")};
    return list;
}

QString match(const QString &value)
{
    const QString wanted = value.trimmed();
    for (const QString &code : codes())
        if (code.compare(wanted, Qt::CaseInsensitive) == 0)
            return code;
    return {};
}

void store(TModuloDati &dm, const QString &code)
{
    Table &ambiente = *dm.tblAmbiente;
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
    if (folders.userFilesApart())
        IniFile::write(folders.settingsFile(), section, key, code);
    else
        store(dm, code);
}

QString choiceInForce(const ProgramFolders &folders, const QString &catalogVariant)
{
    if (folders.userFilesApart() && QFileInfo::exists(folders.settingsFile())) {
        const QString kept = match(IniFile::read(folders.settingsFile(), section, key));
        if (!kept.isEmpty())
            return kept;
    }
    return catalogVariant;
}

} // namespace CopperVariants
