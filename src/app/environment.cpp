#include "app/environment.h"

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
    v.varianteRame = valueOf(2, v.varianteRame);
    v.countryCode = valueOf(3, v.countryCode);
    return v;
}
