#include "basket/environment.h"

#include "basket/coppervariants.h"
#include "data/dataset.h"
#include "data/dberror.h"
#include "data/modulodati.h"

EnvironmentValues EnvironmentValues::read(Table &ambiente)
{
    EnvironmentValues v;
    // A catalog whose environment table lost a column is named as the damaged file it is.
    for (const char *column : {"ID", "Valore"})
        if (ambiente.isActive() && !ambiente.hasField(QString::fromLatin1(column)))
            throw DbError(DbError::Operation::Read, TModuloDati::catalogFileName(),
                          QStringLiteral("The table Ambiente has no column %1.").arg(QLatin1String(column)));
    const auto valueOf = [&ambiente](int id, const QString &fallback) {
        if (ambiente.locate({QStringLiteral("ID")}, {id}))
            return ambiente.fieldValue(QStringLiteral("Valore")).toString(); // null gives ""
        return fallback;
    };
    v.listino = valueOf(1, v.listino);
    // Only a listed variant has a price column: a value in other letter case names its variant,
    // one that names none keeps the default, so the box and the prices always agree.
    if (const QString variant = CopperVariants::match(valueOf(2, v.varianteRame)); !variant.isEmpty())
        v.varianteRame = variant;
    v.countryCode = valueOf(3, v.countryCode);
    return v;
}
