#pragma once

#include <QLocale>
#include <QString>

#include <optional>

class TranslationLookup;

// What a numeric input field accepts, and how numbers are written for the user.

struct NumberRule {
    double minimum = 0;
    double maximum = 999999999;
    int decimals = 3; // 0: whole numbers only
};

// The calculators' inputs: amounts (powers, voltages, currents, times), counts of machines in
// parallel, and the generator's subtransient reactance in percent.
namespace CalcInputRules {
inline constexpr NumberRule Magnitude{0, 999999999, 3};
inline constexpr NumberRule Count{1, 999, 0};
inline constexpr NumberRule Reactance{10, 20, 2};
} // namespace CalcInputRules

// Why a typed text is not a number within its rule.
enum class NumberProblem {
    None,
    Empty,
    Unfinished, // ends in its decimal separator: "12,"
    NotANumber, // a sign, a letter, a blank inside
    Separators, // more than one "." or ",": thousands separators are not read
    Decimals, // more decimals than the field keeps
    NotWhole, // a fraction where only whole numbers go
    BelowMinimum,
    AboveMaximum,
};

struct CheckedNumber {
    enum State { Invalid, Intermediate, Acceptable };
    State state;
    std::optional<double> value; // only when Acceptable
    NumberProblem problem = NumberProblem::None;
};

// The one reader of every number a user types, whatever the language: digits with at most one
// "." or ",", which is the decimal separator ("12.5" and "12,5" are both twelve and a half).
// Nothing is ever dropped to make a number: thousands separators ("1.234,5", "1,234,567"), too
// many decimals or a value out of range leave the text Intermediate, with the problem named, so
// the field can say why. Only characters no number has (a letter, a sign) are Invalid.
CheckedNumber checkNumber(const QString &text, const NumberRule &rule);

// The text an unfinished input settles to when the user leaves it: "12," becomes "12". Other
// text comes back unchanged: a value the reader refuses is shown with its reason, never altered.
QString settledNumberText(const QString &text);

// Text pasted into a number field, as the reader wants it: a unit after the number dropped, and
// the thousands separators of the language it was copied in ("1,443.4 A" in English, "1.443,4 A"
// in Italian) taken out. Text that is not such a number comes back trimmed, for the reader to refuse.
QString pastedNumberText(const QString &text, const QLocale &locale);

// Why the reader refuses a text, in the language, to be shown beside the field; empty for a
// number it accepts, an empty text and one that is only unfinished.
QString numberProblemText(const TranslationLookup &lookup, const QString &languageCode, const CheckedNumber &checked,
                          const NumberRule &rule);

// A value as written into an input: no group separator, no trailing zeros.
QString numberInputText(double value, const QLocale &locale, int decimals);

// A result as shown: grouped thousands and the given decimals; decimals < 0 writes it as it is.
// Nothing for a value that is not a finite number.
QString formatNumber(double value, const QLocale &locale, int decimals);

// The number format of an interface language ("IT", "EN", "FR", "DE", "ES"): a decimal comma
// everywhere but in English.
QLocale numberLocale(const QString &languageCode);
