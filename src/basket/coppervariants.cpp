#include "basket/coppervariants.h"

#include "data/modulodati.h"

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

} // namespace CopperVariants
