/*
 * Describes the product grid. productColumns builds the column list once; productColumnIndex maps
 * names, with or without ProductColumnPrefix, to positions in it; and each family's layout chooses
 * which of those columns show. formatCell writes a cell by its column's format, groupCellText
 * strips a group caption, and compareCodes orders codes naturally, with digit runs compared as
 * numbers and other characters case-folded.
 */
#include "catalog/gridcolumns.h"

#include <QHash>

#include <cmath>

const QList<GridColumn> &productColumns()
{
    using K = ColumnKind;
    using F = ColumnFormat;
    // The list is built on the first call and kept in a function static, so the references handed
    // out stay valid and the column indexes never change.
    static const QList<GridColumn> columns = [] {
        QList<GridColumn> c;
        // Append order is the grid's column order; entries give name, field, caption and width,
        // then optionally kind, format and a final flag.
        c.append({QStringLiteral("AddToBasket"), {}, {}, 30, K::Button});
        c.append({QStringLiteral("Ordinamento"), QStringLiteral("Ordinamento"), {}, 20, K::Value, F::Plain, true});
        c.append({QStringLiteral("DesGruppo"), QStringLiteral("DesGruppo"), {}, 20, K::Value, F::Plain, true});
        for (const char *n : {"Famiglia", "DesFamiglia", "Gruppo"})
            c.append({QString::fromLatin1(n), QString::fromLatin1(n), {}, 20, K::Value, F::Plain, true});
        c.append({QStringLiteral("Codice"), QStringLiteral("Codice"), {}, 80});
        c.append({QStringLiteral("StatoProdotto"), QStringLiteral("StatoProdotto"), {}, 24, K::Status});
        c.append({QStringLiteral("Riferimento"), QStringLiteral("Riferimento"), {}, 120});
        // Columns that need centred, bold or resizable are built as named values, set, then
        // appended.
        GridColumn description{QStringLiteral("Descrizione"), QStringLiteral("Descrizione"), {}, 200};
        description.resizable = true;
        c.append(description);
        GridColumn package{QStringLiteral("Package"), QStringLiteral("PackageExtended"), {}, 40};
        package.centred = true;
        c.append(package);
        GridColumn weight{QStringLiteral("Peso"), QStringLiteral("Peso"), QStringLiteral("kg"), 30};
        weight.centred = true;
        c.append(weight);
        // Dimension columns use their name as the field, width 30 and centring; only the caption
        // differs, so "D0" shows as "d", and "M0" shows as "M" with the Thread format.
        const auto dimension = [&c](const QString &name, const QString &caption, F format = F::Plain) {
            GridColumn d{name, name, caption, 30, K::Value, format};
            d.centred = true;
            c.append(d);
        };
        dimension(QStringLiteral("Width"), QStringLiteral("W"));
        dimension(QStringLiteral("Height"), QStringLiteral("H"));
        dimension(QStringLiteral("Depth"), QStringLiteral("D"));
        for (const char *n : {"A", "B", "C", "C1", "Ch", "D"})
            dimension(QString::fromLatin1(n), QString::fromLatin1(n));
        dimension(QStringLiteral("D0"), QStringLiteral("d"));
        dimension(QStringLiteral("D1"), QStringLiteral("d1"));
        dimension(QStringLiteral("D2"), QStringLiteral("d2"));
        for (const char *n : {"E", "F", "H", "L", "L1", "L2", "L3"})
            dimension(QString::fromLatin1(n), QString::fromLatin1(n));
        dimension(QStringLiteral("M0"), QStringLiteral("M"), F::Thread);
        for (const char *n : {"P", "RT", "RC", "RF", "S", "T"})
            dimension(QString::fromLatin1(n), QString::fromLatin1(n));
        GridColumn inom{QStringLiteral("Inom"), QStringLiteral("Inom"), QStringLiteral("In"), 30, K::Value, F::Integer};
        inom.centred = true;
        c.append(inom);
        GridColumn rating{QStringLiteral("InomDeltaT"), QStringLiteral("InomDeltaT"), QStringLiteral("In"), 40, K::Value, F::Integer};
        rating.bold = true;
        rating.centred = true;
        c.append(rating);
        c.append({QStringLiteral("Materiale"), QStringLiteral("Materiale"), {}, 60});
        for (const char *n : {"NumBlocchetti", "NumPoli", "NumTiranti", "NumUsciteFase"}) {
            GridColumn count{QString::fromLatin1(n), QString::fromLatin1(n), {}, 60};
            count.centred = true;
            c.append(count);
        }
        GridColumn section{QStringLiteral("Sezione"), QStringLiteral("Sezione"), QStringLiteral("mm²"), 30};
        section.centred = true;
        c.append(section);
        c.append({QStringLiteral("Tipo"), QStringLiteral("Tipo"), {}, 60});
        for (const char *n : {"MaxNumBarreFase", "Picture", "Drawing"})
            c.append({QString::fromLatin1(n), QString::fromLatin1(n), {}, 20, K::Value, F::Plain, true});
        c.append({QStringLiteral("DataSheet"), QStringLiteral("DataSheet"), {}, 30, K::Button});
        c.append({QStringLiteral("Instructions"), QStringLiteral("Instructions"), {}, 30, K::Button});
        for (const char *n : {"Quantity", "ValoreCalcolato1", "ValoreCalcolato2", "ValoreCalcolato3", "ValoreCalcolato4"})
            c.append({QString::fromLatin1(n), QString::fromLatin1(n), {}, 20, K::Value, F::Plain, true});
        // The field follows the copper variant; it is bound after every rebuild.
        c.append({QStringLiteral("Listino"), QStringLiteral("ListinoA"), {}, 80, K::Value, F::Price});
        return c;
    }();
    return columns;
}

int productColumnIndex(const QString &name)
{
    // Each column is indexed under its plain name and under ProductColumnPrefix plus the name, so
    // both spellings find the same position; unknown names give -1.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const QList<GridColumn> &cols = productColumns();
        for (int i = 0; i < cols.size(); ++i) {
            h.insert(cols[i].name, i);
            h.insert(ProductColumnPrefix + cols[i].name, i);
        }
        return h;
    }();
    return index.value(name, -1);
}

namespace {

QSet<QString> basicVisible()
{
    return {QStringLiteral("Codice"),    QStringLiteral("Riferimento"), QStringLiteral("Descrizione"), QStringLiteral("Package"),
            QStringLiteral("Peso"),      QStringLiteral("Width"),       QStringLiteral("Height"),      QStringLiteral("Depth"),
            QStringLiteral("DataSheet"), QStringLiteral("Instructions")};
}

QSet<QString> names(std::initializer_list<const char *> list)
{
    QSet<QString> s;
    for (const char *n : list)
        s.insert(QString::fromLatin1(n));
    return s;
}

} // namespace

bool isLayoutGoverned(const QString &name)
{
    // An unknown name is never governed; of the known ones, only these four are left out of
    // layouts.
    static const QSet<QString> untouched = names({"AddToBasket", "Ordinamento", "StatoProdotto", "Listino"});
    return productColumnIndex(name) >= 0 && !untouched.contains(name);
}

QSet<QString> layoutVisibleColumns(ColumnLayout layout)
{
    // Each layout adds its own columns to the basic set, and Supports and Insulators also drop
    // Peso, so a supports grid shows no weight.
    QSet<QString> v = basicVisible();
    switch (layout) {
    case ColumnLayout::Basic:
        break;
    case ColumnLayout::Busbars:
        v += names({"B", "C", "D0", "D1", "D2", "E", "M0", "P", "InomDeltaT", "Materiale"});
        break;
    case ColumnLayout::Supports:
        v += names({"Materiale", "NumBlocchetti", "NumPoli", "NumTiranti"});
        v.remove(QStringLiteral("Peso"));
        break;
    case ColumnLayout::Insulators:
        v += names({"A", "C", "Ch", "D0", "E", "F", "L", "M0", "RT", "RC", "RF", "T"});
        v.remove(QStringLiteral("Peso"));
        break;
    case ColumnLayout::FlexibleBusbars:
        v += names({"S", "InomDeltaT", "Materiale", "Sezione"});
        break;
    case ColumnLayout::Joints:
        v += names({"B", "D1", "D2", "H", "L", "L1", "L2", "S", "InomDeltaT", "Sezione"});
        break;
    case ColumnLayout::DistributionBlocks:
        v += names({"Inom", "NumPoli", "NumUsciteFase"});
        break;
    }
    return v;
}

const QList<FamilyInfo> &families()
{
    using L = ColumnLayout;
    // The fourth value is 1 to 6 for the families with their own layout, and 0 for the five that
    // use Basic.
    static const QList<FamilyInfo> list = {
        {QStringLiteral("BARRE"), QStringLiteral("ActionAddBarre"), QStringLiteral("dxBarLargeButtonBarre"), 1, L::Busbars},
        {QStringLiteral("PORTABARRE"), QStringLiteral("ActionAddPortabarre"), QStringLiteral("dxBarLargeButtonPortaBarre"), 2, L::Supports},
        {QStringLiteral("ISOLATORI"), QStringLiteral("ActionAddIsolatori"), QStringLiteral("dxBarLargeButtonIsolatori"), 3, L::Insulators},
        {QStringLiteral("BARREFLEX"), QStringLiteral("ActionAddBarreFlessibili"), QStringLiteral("dxBarLargeButtonBarreFlessibili"), 4,
         L::FlexibleBusbars},
        {QStringLiteral("GIUNTI"), QStringLiteral("ActionAddGiunti"), QStringLiteral("dxBarLargeButtonGiunti"), 5, L::Joints},
        {QStringLiteral("RIPARTITORI"), QStringLiteral("ActionAddRipartitori"), QStringLiteral("dxBarLargeButtonRipartitori"), 6,
         L::DistributionBlocks},
        {QStringLiteral("MORSETTIERE"), QStringLiteral("ActionAddMorsettiere"), QStringLiteral("dxBarButtonMorsettiere"), 0, L::Basic},
        {QStringLiteral("TRECCE"), QStringLiteral("ActionAddTrecce"), QStringLiteral("dxBarButtonTrecce"), 0, L::Basic},
        {QStringLiteral("GUAINE"), QStringLiteral("ActionAddGuaine"), QStringLiteral("dxBarButtonGuaine"), 0, L::Basic},
        {QStringLiteral("GUIDE"), QStringLiteral("ActionAddGuide"), QStringLiteral("dxBarButtonGuide"), 0, L::Basic},
        {QStringLiteral("ACCESSORI"), QStringLiteral("ActionAddAccessori"), QStringLiteral("dxBarButtonAccessori"), 0, L::Basic},
    };
    return list;
}

// A linear search; the pointer stays valid because the list is static, and nullptr means an
// unknown code.
const FamilyInfo *familyByCode(const QString &code)
{
    for (const FamilyInfo &f : families())
        if (f.code == code)
            return &f;
    return nullptr;
}

QString formatCell(const QVariant &value, ColumnFormat format, const QLocale &locale)
{
    if (value.isNull() || !value.isValid())
        return {};
    bool numeric = false;
    const double number = value.toDouble(&numeric);
    // Only the price format has a thousands separator; every other number reads ungrouped.
    QLocale plain = locale;
    // Grouping is added to the locale's own options rather than replacing them.
    plain.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    if (!numeric || format == ColumnFormat::Plain) {
        // A Plain double is written with up to 15 significant digits in the language's format:
        // 12.5 in Italian shows "12,5". Text and Plain integers come back as their own string.
        if (numeric && value.typeId() == QMetaType::Double)
            return plain.toString(number, 'g', 15);
        return value.toString();
    }
    switch (format) {
    case ColumnFormat::Integer:
        // llround rounds halves away from zero: 12.5 shows "13".
        return plain.toString(qint64(std::llround(number)));
    case ColumnFormat::Thread:
        return QLatin1Char('M') + plain.toString(number, 'g', 15);
    case ColumnFormat::Price: {
        // A blank, thousands grouping and two decimals; negatives lead with "- ".
        const QString text = locale.toString(std::fabs(number), 'f', 2);
        return (number < 0 ? QStringLiteral("- ") : QStringLiteral(" ")) + text;
    }
    case ColumnFormat::Plain:
        break;
    }
    return value.toString();
}

QString groupCellText(const QString &text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return text;
    // The colon and the one character after it are skipped: "Group: Busbars" gives "Busbars". Text
    // without a colon is returned whole.
    return text.mid(colon + 2);
}

namespace {

// A character's code, for texts of QChar and of bytes alike.
inline int codeOf(QChar c)
{
    return c.unicode();
}
inline int codeOf(char c)
{
    return static_cast<unsigned char>(c);
}

template<typename Text, typename Fold>
int compareRuns(const Text &a, const Text &b, Fold fold)
{
    // Walks both texts together. Where both are at a digit, the whole digit runs are compared;
    // otherwise one character is compared after folding.
    const auto isDigit = [](auto c) { return codeOf(c) >= '0' && codeOf(c) <= '9'; };
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Compare the numbers by their significant digits: first how many, then which.
            while (i < a.size() - 1 && codeOf(a[i]) == '0' && isDigit(a[i + 1]))
                ++i;
            while (j < b.size() - 1 && codeOf(b[j]) == '0' && isDigit(b[j + 1]))
                ++j;
            // Leading zeros are skipped but the last digit of a run is kept, so "007" counts one
            // digit. A shorter run is smaller ("A9" before "A10"); runs of equal length compare
            // digit by digit.
            qsizetype ei = i;
            qsizetype ej = j;
            while (ei < a.size() && isDigit(a[ei]))
                ++ei;
            while (ej < b.size() && isDigit(b[ej]))
                ++ej;
            if (ei - i != ej - j)
                return ei - i < ej - j ? -1 : 1;
            for (; i < ei; ++i, ++j)
                if (a[i] != b[j])
                    return a[i] < b[j] ? -1 : 1;
            // Both indexes now sit past equal runs, so "A007" and "A7" compare equal, 0.
            continue;
        }
        const auto ca = fold(a[i]);
        const auto cb = fold(b[j]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // The text that runs out first is the smaller one: "AB" before "ABC".
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

bool isAscii(QByteArrayView text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

int compareCodes(QStringView a, QStringView b)
{
    // QChar case folding makes "ab" and "AB" equal.
    return compareRuns(a, b, [](QChar c) { return c.toCaseFolded(); });
}

int compareCodes(QByteArrayView a, QByteArrayView b)
{
    // Non-ASCII bytes are decoded as UTF-8 and compared with full case folding. Pure ASCII is
    // compared byte by byte with only A–Z folded, with no conversion.
    if (!isAscii(a) || !isAscii(b))
        return compareCodes(QString::fromUtf8(a), QString::fromUtf8(b));
    return compareRuns(a, b, [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
}
