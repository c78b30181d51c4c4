#include "calc/numberinput.h"

#include <cmath>

namespace {

constexpr int MaxIntegerDigits = 9;

struct Split {
    bool ok = false;
    QString whole;
    QString fraction;
    bool separator = false;
};

Split split(const QString &text, QChar decimalPoint)
{
    Split s;
    for (const QChar c : text) {
        if (c == decimalPoint) {
            if (s.separator)
                return s;
            s.separator = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (s.separator ? s.fraction : s.whole) += c;
        } else {
            return s;
        }
    }
    s.ok = true;
    return s;
}

double valueOf(const Split &s)
{
    QString plain = s.whole.isEmpty() ? QStringLiteral("0") : s.whole;
    if (!s.fraction.isEmpty())
        plain += QLatin1Char('.') + s.fraction;
    return plain.toDouble();
}

} // namespace

CheckedNumber checkNumber(const QString &text, const QLocale &locale, const NumberRule &rule)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {CheckedNumber::Intermediate, {}};
    const QChar decimalPoint = locale.decimalPoint().at(0);
    const Split s = split(t, decimalPoint);
    if (!s.ok || s.whole.size() > MaxIntegerDigits || s.fraction.size() > rule.decimals
        || (s.separator && rule.decimals == 0))
        return {CheckedNumber::Invalid, {}};
    if (s.separator && s.fraction.isEmpty())
        return {CheckedNumber::Intermediate, {}};
    const double value = valueOf(s);
    if (value < rule.minimum || value > rule.maximum)
        return {CheckedNumber::Intermediate, {}};
    return {CheckedNumber::Acceptable, value};
}

QString settledNumberText(const QString &text, const QLocale &locale, const NumberRule &rule)
{
    const CheckedNumber checked = checkNumber(text, locale, rule);
    if (checked.state != CheckedNumber::Intermediate || text.trimmed().isEmpty())
        return text;
    QString t = text.trimmed();
    const QString decimalPoint = locale.decimalPoint();
    if (t.endsWith(decimalPoint))
        t.chop(decimalPoint.size());
    if (t.isEmpty())
        return t;
    const double value = valueOf(split(t, decimalPoint.at(0)));
    if (value < rule.minimum)
        return numberInputText(rule.minimum, locale, rule.decimals);
    if (value > rule.maximum)
        return numberInputText(rule.maximum, locale, rule.decimals);
    return t;
}

QString numberInputText(double value, const QLocale &locale, int decimals)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    QString t = plain.toString(value, 'f', decimals);
    const QString decimalPoint = plain.decimalPoint();
    if (decimals > 0 && t.contains(decimalPoint)) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(decimalPoint))
            t.chop(decimalPoint.size());
    }
    return t;
}

QString formatNumber(double value, const QLocale &locale, int decimals)
{
    if (!std::isfinite(value))
        return {};
    if (decimals < 0)
        return locale.toString(value, 'g', QLocale::FloatingPointShortest);
    if (std::abs(value) * std::pow(10.0, decimals) < 0.5)
        value = 0; // no "-0.0"
    return locale.toString(value, 'f', decimals);
}

QLocale numberLocale(const QString &languageCode)
{
    if (languageCode == QLatin1String("IT"))
        return QLocale(QLocale::Italian, QLocale::Italy);
    if (languageCode == QLatin1String("FR"))
        return QLocale(QLocale::French, QLocale::France);
    if (languageCode == QLatin1String("DE"))
        return QLocale(QLocale::German, QLocale::Germany);
    if (languageCode == QLatin1String("ES"))
        return QLocale(QLocale::Spanish, QLocale::Spain);
    return QLocale(QLocale::English, QLocale::UnitedKingdom);
}
