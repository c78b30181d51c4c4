#pragma once

#include <QString>

class Table;

// The environment values kept in table Ambiente: price list, copper variant and market code.
struct EnvironmentValues {
    QString listino = QStringLiteral("ND");
    QString varianteRame = QStringLiteral("A");
    QString countryCode = QStringLiteral("Rtx8");

    // Reads rows 1, 2 and 3; a missing row keeps its default.
    static EnvironmentValues read(Table &ambiente);
};

// The market code under which prices, the copper variant and the priced quotation are shown.
inline bool showsPrices(const QString &countryCode)
{
    return countryCode == QLatin1String("K27q");
}
