#include "app/environment.h"

#include "basket/coppervariants.h"
#include "data/dataset.h"

EnvironmentValues EnvironmentValues::read(Table &ambiente)
{
    EnvironmentValues v;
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
