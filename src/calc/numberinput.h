#pragma once

#include <QLocale>
#include <QString>

#include <optional>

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

struct CheckedNumber {
    enum State { Invalid, Intermediate, Acceptable };
    State state;
    std::optional<double> value; // only when Acceptable
};

// Digits with at most one decimal separator of the locale, no group separator, no sign.
// Text that may still become a number (empty, "1,", a value out of range) is Intermediate and
// holds no number.
CheckedNumber checkNumber(const QString &text, const QLocale &locale, const NumberRule &rule);

// The text an Intermediate input settles to when the user leaves it: a trailing separator
// dropped, a value out of range brought to the nearest bound. Other text comes back unchanged.
QString settledNumberText(const QString &text, const QLocale &locale, const NumberRule &rule);

// A value as written into an input: no group separator, no trailing zeros.
QString numberInputText(double value, const QLocale &locale, int decimals);

// A result as shown: grouped thousands and the given decimals; decimals < 0 writes it as it is.
// Nothing for a value that is not a finite number.
QString formatNumber(double value, const QLocale &locale, int decimals);

// The number format of an interface language ("IT", "EN", "FR", "DE", "ES"): a decimal comma
// everywhere but in English.
QLocale numberLocale(const QString &languageCode);
