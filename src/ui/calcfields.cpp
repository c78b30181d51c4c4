/*
 * Two line edits for the calculators: one for typed numbers and one for computed results.
 * NumberEdit keeps a NumberRule and a locale, and it hands both to a private validator, so typing,
 * fixup and value() all parse through checkNumber in the same format. setNumberLocale changes that
 * shared locale and rewrites the text. ResultEdit stores only finite values and shows them in the
 * locale it is given. Its copy command puts the whole shown text and its unit on the clipboard.
 * makeFixedField gives read-only fields the window's background.
 */
#include "ui/calcfields.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace {

// Maps checkNumber's three states one to one onto QValidator's states. QLineEdit calls fixup on
// text that is not Acceptable when editing ends, and fixup replaces that text with
// settledNumberText.
class NumberValidator : public QValidator {
public:
    NumberValidator(const NumberRule &rule, QObject *parent) : QValidator(parent), m_rule(rule) {}
    State validate(QString &input, int &) const override
    {
        // locale() is the validator's own locale, which NumberEdit keeps equal to m_locale, so the
        // validator and value() read text the same way.
        switch (checkNumber(input, locale(), m_rule).state) {
        case CheckedNumber::Acceptable: return Acceptable;
        case CheckedNumber::Intermediate: return Intermediate;
        case CheckedNumber::Invalid: break;
        }
        return Invalid;
    }
    void fixup(QString &input) const override { input = settledNumberText(input, locale(), m_rule); }

private:
    NumberRule m_rule;
};

} // namespace

NumberEdit::NumberEdit(const QString &name, const NumberRule &rule, QWidget *parent)
    : QLineEdit(parent), m_rule(rule), m_locale(numberLocale(QString())), m_validator(nullptr)
{
    setObjectName(name);
    setAlignment(Qt::AlignRight);
    // The edit is the validator's parent, so the validator is deleted with the edit.
    m_validator = new NumberValidator(rule, this);
    m_validator->setLocale(m_locale);
    setValidator(m_validator);
}

std::optional<double> NumberEdit::value() const
{
    return checkNumber(text(), m_locale, m_rule).value;
}

void NumberEdit::setValue(double value)
{
    setText(numberInputText(value, m_locale, m_rule.decimals));
}

void NumberEdit::setNumberLocale(const QLocale &locale)
{
    // An unchanged locale returns early and leaves the text, and any partial input, untouched.
    if (locale == m_locale)
        return;
    // The value must be read before m_locale changes, because value() parses with m_locale.
    const std::optional<double> old = value();
    const QString oldPoint = m_locale.decimalPoint();
    m_locale = locale;
    m_validator->setLocale(locale);
    if (old)
        setText(numberInputText(*old, locale, m_rule.decimals));
    else
        setText(text().replace(oldPoint, locale.decimalPoint())); // "1," being typed stays so
}

void NumberEdit::keyPressEvent(QKeyEvent *event)
{
    // The keypad's decimal key means the decimal separator, whatever its keyboard layout sends.
    if ((event->modifiers() & Qt::KeypadModifier) && (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma)) {
        insert(m_locale.decimalPoint());
        return;
    }
    // Whole numbers step with the arrow keys, within their range.
    if (m_rule.decimals == 0 && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        const double step = event->key() == Qt::Key_Up ? 1 : -1;
        // An empty or unparsable text starts from one step outside the range, so the first press
        // lands on the minimum: with minimum 1, Up gives (1 − 1) + 1 = 1 and Down gives (1 + 1) −
        // 1 = 1. Results are clamped, so Up on the maximum keeps the maximum.
        const double next = std::clamp(value().value_or(m_rule.minimum - step) + step, m_rule.minimum, m_rule.maximum);
        setValue(next);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

ResultEdit::ResultEdit(const QString &name, const QString &unit, int decimals, QWidget *parent)
    : QLineEdit(parent), m_unit(unit), m_decimals(decimals), m_copyCaption(QStringLiteral("Copy"))
{
    setObjectName(name);
    makeFixedField(this);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void ResultEdit::setResult(std::optional<double> value, const QLocale &locale, const QString &hint)
{
    // NaN and infinite results are stored as empty, so the field shows nothing and result() is
    // empty.
    m_value = value && std::isfinite(*value) ? value : std::nullopt;
    setText(m_value ? formatNumber(*m_value, locale, m_decimals) : QString());
    setToolTip(hint);
}

void ResultEdit::copyWithUnit() const
{
    if (text().isEmpty())
        return;
    // Copies the whole text whatever is selected, for example "12.5 kA"; the space and unit are
    // left out when there is no unit.
    QApplication::clipboard()->setText(m_unit.isEmpty() ? text() : text() + QLatin1Char(' ') + m_unit);
}

void ResultEdit::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+C is taken before QLineEdit sees it, so the keyboard copy adds the unit just as the
    // menu does.
    if (event->matches(QKeySequence::Copy)) {
        copyWithUnit();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ResultEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // This menu replaces QLineEdit's standard one, so copying with the unit is the only command
    // offered.
    QMenu menu(this);
    QAction *copy = menu.addAction(m_copyCaption, this, &ResultEdit::copyWithUnit);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(!text().isEmpty());
    menu.exec(event->globalPos());
}

void makeFixedField(QLineEdit *field)
{
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    QPalette palette = field->palette();
    // The base takes the window colour so the field reads as fixed rather than as an input.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    field->setPalette(palette);
}
