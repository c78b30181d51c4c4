/*
 * Defines the basket grid's columns once, in display order. A function-local static is filled by a
 * lambda on the first call, and every caller then shares that list by reference.
 */
#include "basket/basketcolumns.h"

const QList<GridColumn> &basketColumns()
{
    using K = ColumnKind;
    using F = ColumnFormat;
    // The static is initialised on the first call only; later calls return the same list.
    static const QList<GridColumn> columns = [] {
        QList<GridColumn> c;
        // Columns that need centred, editable or resizable set are built as variables and adjusted
        // before being appended.
        GridColumn line{QStringLiteral("NumeroRiga"), QStringLiteral("NumeroRiga"), {}, 50};
        line.centred = true;
        c.append(line);
        c.append({QStringLiteral("Famiglia"), QStringLiteral("Famiglia"), {}, 180, K::Value, F::Plain, true});
        c.append({QStringLiteral("Gruppo"), QStringLiteral("Gruppo"), {}, 180, K::Value, F::Plain, true});
        c.append({QStringLiteral("Codice"), QStringLiteral("Codice"), {}, 80});
        c.append({QStringLiteral("Riferimento"), QStringLiteral("Riferimento"), {}, 120});
        GridColumn description{QStringLiteral("Descrizione"), QStringLiteral("Descrizione"), {}, 114};
        description.resizable = true;
        c.append(description);
        // Quantity, package and list price are the only columns marked editable.
        GridColumn qty{QStringLiteral("Qta"), QStringLiteral("Qta"), {}, 50};
        qty.centred = true;
        qty.editable = true;
        c.append(qty);
        GridColumn package{QStringLiteral("Package"), QStringLiteral("Package"), {}, 40};
        package.centred = true;
        package.editable = true;
        c.append(package);
        // Listino and Prezzo share the Price format, but only Listino is editable.
        GridColumn price{QStringLiteral("Listino"), QStringLiteral("Listino"), {}, 80, K::Value, F::Price};
        price.editable = true;
        c.append(price);
        c.append({QStringLiteral("Prezzo"), QStringLiteral("Prezzo"), {}, 80, K::Value, F::Price, true});
        // The remaining 18 columns all take width 40, the Value kind, the Plain format and the
        // same final flag.
        for (const char *n :
             {"FlagPrezzoNetto", "Picture", "Drawings", "FillerA01", "FillerA02", "FillerA03", "FillerA04", "FillerA05", "FillerF01",
              "FillerF02", "FillerF03", "FillerF04", "FillerF05", "FillerB01", "FillerB02", "FillerB03", "FillerB04", "FillerB05"})
            c.append({QString::fromLatin1(n), QString::fromLatin1(n), {}, 40, K::Value, F::Plain, true});
        return c;
    }();
    return columns;
}
