/*
 * Reads the numbers a user types or pastes, and writes numbers back in a language's format.
 * checkNumber splits the text at its one separator, then checks the rule's decimals, the digit
 * count and the range, in that order, and reports the first problem it finds. pastedNumberText and
 * settledNumberText prepare text for it, and numberProblemText puts its verdict into words.
 */
#include "calc/numberinput.h"

#include "i18n/owntexts.h"

#include <cmath>

namespace {

constexpr int MaxIntegerDigits = 9;

bool isSeparator(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(',');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

const OwnText NotANumberText{"NumberNotANumber", "Type a number: digits with at most one decimal separator, \".\" or \",\"."};
const OwnText SeparatorsText{"NumberSeparators", "Type one decimal separator only (\".\" or \",\") and no thousands separators."};
const OwnText DecimalsText{"NumberDecimals", "At most %1 decimals."};
const OwnText NotWholeText{"NumberNotWhole", "Type a whole number."};
const OwnText BelowText{"NumberBelowMinimum", "The least value is %1."};
const OwnText AboveText{"NumberAboveMaximum", "The greatest value is %1."};

} // namespace

CheckedNumber checkNumber(const QString &text, const NumberRule &rule)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {CheckedNumber::Intermediate, {}, NumberProblem::Empty};
    QString whole;
    QString fraction;
    int separators = 0;
    bool foreign = false;
    // Digits go to the whole part until a separator is seen, then to the fraction: "1.2.3" yields
    // whole "1", fraction "23" and two separators.
    for (const QChar c : t) {
        if (isSeparator(c))
            ++separators;
        else if (isDigit(c))
            (separators ? fraction : whole) += c;
        else
            foreign = true;
    }
    // Foreign characters that are all blanks, no-break spaces or apostrophes may be grouping, so
    // the text stays Intermediate; any other, such as "-" or a letter, makes it Invalid.
    if (foreign) {
        // A blank or a group mark between digits may be a pasted thousands separator: say so.
        for (const QChar c : t)
            if (!isDigit(c) && !isSeparator(c) && !c.isSpace() && c != QChar(0x00a0) && c != QChar(0x202f) && c != QLatin1Char('\''))
                return {CheckedNumber::Invalid, {}, NumberProblem::NotANumber};
        return {CheckedNumber::Intermediate, {}, NumberProblem::Separators};
    }
    if (separators > 1)
        return {CheckedNumber::Intermediate, {}, NumberProblem::Separators};
    if (separators == 1 && whole.isEmpty() && fraction.isEmpty())
        return {CheckedNumber::Intermediate, {}, NumberProblem::Unfinished};
    // "12," is Unfinished unless the rule allows no decimals, where it is already NotWhole.
    if (separators == 1 && fraction.isEmpty())
        return {CheckedNumber::Intermediate, {}, rule.decimals == 0 ? NumberProblem::NotWhole : NumberProblem::Unfinished};
    if (!fraction.isEmpty() && rule.decimals == 0)
        return {CheckedNumber::Intermediate, {}, NumberProblem::NotWhole};
    if (fraction.size() > rule.decimals)
        return {CheckedNumber::Intermediate, {}, NumberProblem::Decimals};
    // Leading zeros do not count towards the digit limit: "0000000001" keeps one digit.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.size() > MaxIntegerDigits)
        return {CheckedNumber::Intermediate, {}, NumberProblem::AboveMaximum};
    // The parsed text always uses ".", whatever was typed: "12,5" becomes "12.5" and ",5" becomes
    // "0.5".
    const double value =
        (whole.isEmpty() ? QStringLiteral("0") : whole).append(fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction).toDouble();
    if (value < rule.minimum)
        return {CheckedNumber::Intermediate, {}, NumberProblem::BelowMinimum};
    if (value > rule.maximum)
        return {CheckedNumber::Intermediate, {}, NumberProblem::AboveMaximum};
    return {CheckedNumber::Acceptable, value, NumberProblem::None};
}

QString settledNumberText(const QString &text)
{
    QString t = text.trimmed();
    // Only a single separator at the end, after something else, is cut; the original is returned
    // when nothing changed, blanks included.
    if (t.size() > 1 && isSeparator(t.back()) && t.count(QLatin1Char('.')) + t.count(QLatin1Char(',')) == 1)
        t.chop(1);
    return t == text.trimmed() ? text : t;
}

QString pastedNumberText(const QString &text, const QLocale &locale)
{
    QString t = text.trimmed();
    // A unit after the number: "1,443.4 A", "25 kA", "630 kVA".
    int end = t.size();
    // Steps back past a tail that has no digits or separators; the tail is dropped only if it is
    // all letters, %, ² or °, so "630 kVA" gives "630" but "12 -" is kept whole.
    while (end > 0 && !isDigit(t.at(end - 1)) && !isSeparator(t.at(end - 1)))
        --end;
    if (end < t.size() && end > 0 && t.mid(end).trimmed().size() > 0) {
        const QString unit = t.mid(end).trimmed();
        bool letters = true;
        for (const QChar c : unit)
            letters = letters && (c.isLetter() || c == QLatin1Char('%') || c == QChar(0x00b2) || c == QChar(0x00b0));
        if (letters)
            t = t.left(end).trimmed();
    }
    // Grouped as the language writes results: read it that way, once.
    const QString group = locale.groupSeparator();
    // In Italian, "1.443,4" becomes "1443,4"; text that the locale cannot read keeps its
    // separators for checkNumber to report.
    if (!group.isEmpty() && t.contains(group)) {
        bool ok = false;
        locale.toDouble(t, &ok);
        if (ok)
            t.remove(group);
    }
    return t;
}

QString numberProblemText(const TranslationLookup &lookup, const QString &languageCode, const CheckedNumber &checked,
                          const NumberRule &rule)
{
    const QLocale locale = numberLocale(languageCode);
    const auto text = [&](const OwnText &t) { return ownText(lookup, t, languageCode); };
    switch (checked.problem) {
    // No message while the text is empty or still being typed.
    case NumberProblem::None:
    case NumberProblem::Empty:
    case NumberProblem::Unfinished:
        return {};
    case NumberProblem::NotANumber:
        return text(NotANumberText);
    case NumberProblem::Separators:
        return text(SeparatorsText);
    case NumberProblem::Decimals:
        return text(DecimalsText).arg(rule.decimals);
    case NumberProblem::NotWhole:
        return text(NotWholeText);
    case NumberProblem::BelowMinimum:
        return text(BelowText).arg(formatNumber(rule.minimum, locale, -1));
    case NumberProblem::AboveMaximum:
        return text(AboveText).arg(formatNumber(rule.maximum, locale, -1));
    }
    return {};
}

QString numberInputText(double value, const QLocale &locale, int decimals)
{
    // Grouping is turned off because checkNumber refuses group separators, so the text must read
    // back.
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    QString t = plain.toString(value, 'f', decimals);
    const QString decimalPoint = plain.decimalPoint();
    // Zeros are cut only after a decimal point: 12.500 with 3 decimals gives "12.5", while 120
    // with 0 decimals stays "120".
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
    // Values that round to zero become 0, so -0.0004 with 2 decimals shows "0.00".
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
    // Any other code, "EN" or an empty one included, uses British English.
    return QLocale(QLocale::English, QLocale::UnitedKingdom);
}
