/*
 * Converts each column type and each value a reader hands over into what SQLite stores, keeping
 * the reader's value whenever its text does not parse as the type expects, and names each type for
 * the report.
 */
#include "import/accessreader.h"

#include <cmath>

namespace Import {

QString sqliteType(AccessType type)
{
    // Only whole-number, real and byte types get their own SQLite type; dates, replication IDs,
    // complex and unknown columns fall through to TEXT and keep the reader's text form.
    switch (type) {
    case AccessType::YesNo:
    case AccessType::Byte:
    case AccessType::Integer:
    case AccessType::LongInteger:
        return QStringLiteral("INTEGER");
    case AccessType::Currency:
    case AccessType::Single:
    case AccessType::Double:
    case AccessType::Numeric:
        return QStringLiteral("REAL");
    case AccessType::Binary:
    case AccessType::Ole:
        return QStringLiteral("BLOB");
    case AccessType::DateTime:
    case AccessType::Text:
    case AccessType::Memo:
    case AccessType::ReplicationId:
    case AccessType::Complex:
    case AccessType::Unknown:
        break;
    }
    return QStringLiteral("TEXT");
}

QVariant sqliteValue(AccessType type, const QVariant &value)
{
    if (value.isNull())
        return {};
    // Every numeric branch parses this trimmed copy, so " 12 " still becomes 12, while a failed
    // parse returns the untrimmed original.
    const QString text = value.toString().trimmed();
    bool ok = false;
    switch (type) {
    case AccessType::YesNo: {
        // Access keeps Yes as -1; the program reads any number but 0 as true.
        const QString t = text.toLower();
        if (t == QLatin1String("true") || t == QLatin1String("yes"))
            return 1;
        if (t == QLatin1String("false") || t == QLatin1String("no"))
            return 0;
        // Text that is neither a word above nor a whole number, such as "maybe", comes back
        // unchanged.
        const qlonglong n = text.toLongLong(&ok);
        return ok ? QVariant(n != 0 ? 1 : 0) : value;
    }
    case AccessType::Byte:
    case AccessType::Integer:
    case AccessType::LongInteger: {
        const qlonglong n = text.toLongLong(&ok);
        return ok ? QVariant(n) : value;
    }
    case AccessType::Currency: {
        // Four decimals at most: rounding there gives back exactly what Access stored.
        const double d = text.toDouble(&ok);
        // Example: "12.34567" gives round(123456.7) = 123457, and dividing by 10000 gives 12.3457.
        return ok ? QVariant(std::round(d * 10000) / 10000) : value;
    }
    case AccessType::Single:
    case AccessType::Double:
    case AccessType::Numeric: {
        const double d = text.toDouble(&ok);
        return ok ? QVariant(d) : value;
    }
    case AccessType::Binary:
    case AccessType::Ole:
        // Always a byte array, so the writer binds these columns as blobs.
        return value.toByteArray();
    case AccessType::DateTime:
    case AccessType::Text:
    case AccessType::Memo:
    case AccessType::ReplicationId:
    case AccessType::Complex:
    case AccessType::Unknown:
        break;
    }
    // Dates and all other text types leave as a QString, which the writer binds as UTF-8 text.
    return value.toString();
}

QString typeName(AccessType type)
{
    // Indexed by the enum's integer value, so the sixteen names must stay in the enum's
    // declaration order; a new type needs its name at the same position.
    static const char *const names[] = {"Yes/No", "Byte", "Integer", "Long Integer", "Currency",       "Single",  "Double",  "Date/Time",
                                        "Binary", "Text", "OLE",     "Memo",         "Replication ID", "Numeric", "Complex", "Unknown"};
    return QString::fromLatin1(names[int(type)]);
}

} // namespace Import
