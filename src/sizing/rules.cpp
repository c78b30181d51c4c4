/*
 * Holds the fixed numbers and formulas of the thermal sizing pages: input ranges, which warnings
 * apply, the protection list, the rating factors of each page and the completeness tests. The
 * functions keep no state apart from the protection list. That list is a function-local static
 * built once on first use, and protectionCodes, protectionFromCode and ambientFor all walk it in
 * its stored order. realText turns computed factors into text that can be spliced literally into
 * SQL.
 */
#include "sizing/rules.h"

#include "i18n/messages.h"

#include <cmath>

namespace Sizing {

ThermalRanges thermalRanges(Page page)
{
    // Only FlexiblePage allows Te up to 125. FlexiblePage and JointPage cap rated current at 9999,
    // while every other page, BusbarPage included, falls to the default with 99999.
    switch (page) {
    case FlexiblePage:
        return {{0, 55}, {50, 125}, {0, 9999}};
    case JointPage:
        return {{0, 55}, {50, 105}, {0, 9999}};
    default:
        return {{0, 55}, {50, 105}, {0, 99999}};
    }
}

QStringList thermalWarnings(Page page, int ta, int te, int deltaT)
{
    QStringList keys;
    // JointPage never gets the Ta warning. On other pages it fires only when Ta is strictly above
    // Te, so equal values pass.
    if (page != JointPage && ta > te)
        keys << MessageKeys::TaWarning;
    // Any page other than BusbarPage and FlexiblePage is judged by the joint bounds.
    const bool deltaWarning = page == BusbarPage     ? busbarDeltaTWarning(deltaT)
                              : page == FlexiblePage ? flexibleDeltaTWarning(deltaT)
                                                     : jointDeltaTWarning(deltaT);
    if (deltaWarning)
        keys << MessageKeys::DeltaTWarning;
    // On FlexiblePage, Te above 105 warns even though its range accepts Te up to 125.
    if (page == FlexiblePage && flexibleTeWarning(te))
        keys << MessageKeys::BarreFlessibiliWarning;
    return keys;
}

int CalcDeltaT(int minuend, int subtrahend)
{
    return minuend - subtrahend;
}

const QList<ProtectionOption> &protectionOptions()
{
    // Function-local static, built once on the first call, so the returned reference stays valid
    // for the rest of the program; its order is also the order of protectionCodes.
    static const QList<ProtectionOption> options{{Protection::IP20, QStringLiteral("IP20"), 35},
                                                 {Protection::IP54, QStringLiteral("IP54"), 45}};
    return options;
}

QStringList protectionCodes()
{
    QStringList codes;
    for (const ProtectionOption &o : protectionOptions())
        codes << o.code;
    return codes;
}

std::optional<Protection> protectionFromCode(const QString &code)
{
    for (const ProtectionOption &o : protectionOptions())
        if (o.code.compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            return o.value;
    return std::nullopt;
}

int ambientFor(std::optional<Protection> protection)
{
    for (const ProtectionOption &o : protectionOptions())
        if (protection && o.value == *protection)
            return o.ambient;
    return 0;
}

QString realText(double value)
{
    // NaN and infinities also come out as "0".
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");
    // Rounded to 15 significant digits first, then laid out without an exponent.
    const QString e = QString::number(value, 'e', 14); // "-1.23456789012345e+02"
    const bool negative = e.startsWith(QLatin1Char('-'));
    const int mark = e.indexOf(QLatin1Char('e'));
    // Mantissa digits without sign or point: 123.45 gives "123450000000000" with exponent 2.
    QString digits = e.mid(negative ? 1 : 0, mark - (negative ? 1 : 0)).remove(QLatin1Char('.'));
    const int exponent = e.mid(mark + 1).toInt();
    // Trailing zeros go, but at least one digit stays: "123450000000000" becomes "12345".
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString text;
    // Worked cases: 0.05 (digits "5", exponent -2) gives "0." plus one zero plus "5" = "0.05";
    // 1200 ("12", 3) is padded to "1200"; 123.45 ("12345", 2) splits after three digits to
    // "123.45".
    if (exponent < 0)
        text = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    else if (exponent + 1 >= digits.size())
        text = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
    else
        text = digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
    return negative ? QLatin1Char('-') + text : text;
}

double busbarK(int ta, int deltaT)
{
    // At Ta 35 the numerator is zero, so k is exactly 1. Ta above 35 puts k slightly below 1, and
    // Ta below 35 slightly above.
    return 1.0 / std::sqrt(1.0 + (ta - 35) / (2335000.0 + (35 + ta + 2.0 * deltaT) / 2.0));
}

int busbarReference(int deltaT)
{
    // A rise of 45 or less uses the DT30 ratings; 46 or more uses the DT50 ones.
    return deltaT > 45 ? 50 : 30;
}

double busbarFactor(int ta, int deltaT)
{
    // Example: ΔT 30 at Ta 35 gives (30/30)^0.55 × 1 = 1. A negative ΔT makes pow return NaN,
    // which realText writes as "0".
    return std::pow(double(deltaT) / busbarReference(deltaT), 0.55) * busbarK(ta, deltaT);
}

QString busbarRatingColumn(int barsPerPhase, int reference)
{
    if (barsPerPhase < 1 || barsPerPhase > 4)
        return {};
    // The reference is not checked, so any number is written into the name.
    return QStringLiteral("In_%1BP_DT%2").arg(barsPerPhase).arg(reference);
}

double flexibleMultiplier(int barsPerPhase)
{
    switch (barsPerPhase) {
    case 1:
        return 1;
    case 2:
        return 1.8;
    case 3:
        return 2.5;
    case 4:
        return 3.2;
    default:
        return 0;
    }
}

double flexibleFactor(int deltaT, int barsPerPhase)
{
    // Example: ΔT 50 with 3 bars gives sqrt(1) × 2.5 = 2.5. Bars outside 1..4 give 0 through the
    // multiplier.
    return std::sqrt(deltaT / 50.0) * flexibleMultiplier(barsPerPhase);
}

QString jointFactorText(int jointsPerPhase, double section)
{
    struct Row {
        int section;
        const char *factors[3];
    };
    static const Row table[] = {{25, {"1.00", "1.70", "2.00"}},
                                {35, {"1.00", "1.70", "2.00"}},
                                {50, {"1.00", "1.70", "1.95"}},
                                {120, {"1.00", "1.65", "1.85"}},
                                {240, {"1.00", "1.55", "1.75"}}};
    // Joints per phase picks the factor column: 1 takes the first, 3 the third.
    if (jointsPerPhase < 1 || jointsPerPhase > 3)
        return {};
    for (const Row &r : table)
        if (r.section == section)
            return QString::fromLatin1(r.factors[jointsPerPhase - 1]);
    return {};
}

bool busbarDeltaTWarning(int deltaT)
{
    // Busbars have no upper ΔT warning bound.
    return deltaT < 5;
}
bool flexibleDeltaTWarning(int deltaT)
{
    return deltaT < 5 || deltaT > 80;
}
bool jointDeltaTWarning(int deltaT)
{
    return deltaT < 5 || deltaT > 80;
}
bool flexibleTeWarning(int te)
{
    return te > 105;
}

bool busbarComplete(bool typeSelected, int deltaT, bool barsSelected)
{
    // Same lower ΔT bound of 5 as the warning, and no upper one.
    return typeSelected && deltaT >= 5 && barsSelected;
}

bool flexibleComplete(int deltaT, bool widthSelected)
{
    // The rule accepts up to 105 while the warning already speaks above 80.
    return deltaT >= 5 && deltaT <= 105 && widthSelected;
}

bool jointComplete(int deltaT, bool lengthSelected, bool jointsSelected, bool widthSelected, bool sectionSelected)
{
    // Unlike flexible busbars, the joint rule rejects exactly what the warning flags above 80.
    return deltaT >= 5 && deltaT <= 80 && lengthSelected && jointsSelected && widthSelected && sectionSelected;
}

} // namespace Sizing
