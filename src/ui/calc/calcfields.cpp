/*
 * Provides a number entry field that accepts text through the shared number checker, paints its
 * background light red and shows the reason whenever the text breaks its NumberRule, and restores
 * the owner's hint once the text is a valid number again. Pasting, the keypad decimal key and
 * arrow stepping are all routed through the field's locale and rule. ResultEdit is a read-only
 * bold display of a computed value that shrinks its font to fit and copies its text together with
 * its unit. makeFixedField gives any line edit that read-only, right-aligned look.
 */
#include "ui/calc/calcfields.h"

#include "i18n/translation.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QToolTip>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace {

// Maps the checker's three states one to one onto QLineEdit's validator states, and settles text
// the same way the checker does.
class NumberValidator : public QValidator {
public:
    NumberValidator(const NumberRule &rule, QObject *parent) : QValidator(parent), m_rule(rule) { }
    State validate(QString &input, int &) const override
    {
        switch (checkNumber(input, m_rule).state) {
        case CheckedNumber::Acceptable:
            return Acceptable;
        case CheckedNumber::Intermediate:
            return Intermediate;
        case CheckedNumber::Invalid:
            break;
        }
        return Invalid;
    }
    void fixup(QString &input) const override { input = settledNumberText(input); }

private:
    NumberRule m_rule;
};

} // namespace

NumberEdit::NumberEdit(const QString &name, const NumberRule &rule, QWidget *parent)
    : QLineEdit(parent), m_rule(rule), m_locale(numberLocale(QString())), m_validator(nullptr)
{
    setObjectName(name);
    setAlignment(Qt::AlignRight);
    m_validator = new NumberValidator(rule, this);
    setValidator(m_validator);
    // Every change of text repaints the field and resets its tooltip.
    connect(this, &QLineEdit::textChanged, this, [this] { markProblem(); });
}

CheckedNumber NumberEdit::checked() const
{
    return checkNumber(text(), m_rule);
}

std::optional<double> NumberEdit::value() const
{
    return checked().value;
}

void NumberEdit::setValue(double value)
{
    setText(numberInputText(value, m_locale, m_rule.decimals));
}

void NumberEdit::setLanguage(const TranslationLookup *lookup, const QString &languageCode)
{
    m_lookup = lookup;
    m_language = languageCode;
    const QLocale locale = numberLocale(languageCode);
    // When the locale changes, a readable value is rewritten in the new locale's notation;
    // unreadable text is left as typed.
    if (locale != m_locale) {
        const std::optional<double> old = value();
        m_locale = locale;
        if (old)
            setText(numberInputText(*old, locale, m_rule.decimals));
    }
    markProblem();
}

QString NumberEdit::problem() const
{
    static const TranslationLookup none; // the built-in English
    return numberProblemText(m_lookup ? *m_lookup : none, m_language, checked(), m_rule);
}

void NumberEdit::markProblem()
{
    const QString why = problem();
    // Signals are blocked and m_marking is set so that the tooltip change made here is not taken
    // in event() for the owner's hint.
    const QSignalBlocker block(this);
    m_marking = true;
    QPalette p = palette();
    p.setColor(QPalette::Base, why.isEmpty() ? QApplication::palette(this).color(QPalette::Base) : QColor(255, 226, 226));
    setPalette(p);
    setToolTip(why.isEmpty() ? m_hint : why);
    m_marking = false;
}

bool NumberEdit::event(QEvent *event)
{
    // Any tooltip set from outside that differs from the current problem text is kept as the hint.
    if (event->type() == QEvent::ToolTipChange && !m_marking && toolTip() != problem())
        m_hint = toolTip(); // the owner's hint, kept for when the text is a number again
    return QLineEdit::event(event);
}

void NumberEdit::explainProblem()
{
    const QString why = problem();
    if (!why.isEmpty())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), why, this);
}

void NumberEdit::pasteNumber()
{
    if (isReadOnly())
        return;
    // The clipboard text is converted for this locale first; an empty result inserts nothing.
    const QString pasted = pastedNumberText(QApplication::clipboard()->text(), m_locale);
    if (!pasted.isEmpty())
        insert(pasted);
}

void NumberEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteNumber();
        return;
    }
    // The keypad's decimal key means the decimal separator, whatever its keyboard layout sends.
    if ((event->modifiers() & Qt::KeypadModifier) && (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma)) {
        insert(m_locale.decimalPoint());
        return;
    }
    // Whole numbers step with the arrow keys, within their range.
    if (m_rule.decimals == 0 && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        const double step = event->key() == Qt::Key_Up ? 1 : -1;
        // An empty field steps to the minimum either way: with a minimum of 1, Up gives (1 - 1) +
        // 1 = 1 and Down gives (1 + 1) - 1 = 1. The result is clamped to the rule's range.
        const double next = std::clamp(value().value_or(m_rule.minimum - step) + step, m_rule.minimum, m_rule.maximum);
        setValue(next);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        explainProblem();
    QLineEdit::keyPressEvent(event);
}

void NumberEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Losing focus to a popup, such as the context menu, does not show the explanation.
    if (event->reason() != Qt::PopupFocusReason)
        explainProblem();
}

void NumberEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // The standard menu's paste action is found by its object name and rerouted through
    // pasteNumber; if it is not found, the menu keeps the standard paste.
    if (auto *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, &NumberEdit::pasteNumber);
    }
    // The menu deletes itself when closed, because popup returns at once.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

ResultEdit::ResultEdit(const QString &name, const QString &unit, int decimals, QWidget *parent)
    : QLineEdit(parent), m_unit(unit), m_decimals(decimals), m_copyCaption(QStringLiteral("Copy"))
{
    setObjectName(name);
    makeFixedField(this);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    // Each fit starts again from this size, so a shorter result gets its full size back.
    m_pointSize = bold.pointSizeF();
}

void ResultEdit::setResult(std::optional<double> value, const QLocale &locale, const QString &hint)
{
    // Infinite or NaN results count as no result and leave the field empty.
    m_value = value && std::isfinite(*value) ? value : std::nullopt;
    setText(m_value ? formatNumber(*m_value, locale, m_decimals) : QString());
    setToolTip(hint);
    fitText();
}

void ResultEdit::fitText()
{
    // A long result gets a smaller font rather than losing its leading digits.
    QFont f = font();
    f.setPointSizeF(m_pointSize);
    // The room is the content width less the text margins and 8 more pixels. The font shrinks in
    // steps of half a point until the text fits or it reaches 5 points, so a 10-point font takes
    // at most 10 steps.
    const int room = contentsRect().width() - textMargins().left() - textMargins().right() - 8;
    while (f.pointSizeF() > 5 && QFontMetrics(f).horizontalAdvance(text()) > room)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    setFont(f);
    // The cursor is moved to the start so the leading digits are the ones shown.
    setCursorPosition(0);
}

void ResultEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    fitText();
}

void ResultEdit::copyWithUnit() const
{
    if (text().isEmpty())
        return;
    // The unit follows the number after one space, and is left out when there is none.
    QApplication::clipboard()->setText(m_unit.isEmpty() ? text() : text() + QLatin1Char(' ') + m_unit);
}

void ResultEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        copyWithUnit();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ResultEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    // The menu has a single Copy action, disabled while there is no result.
    QAction *copy = menu.addAction(m_copyCaption, this, &ResultEdit::copyWithUnit);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(!text().isEmpty());
    menu.exec(event->globalPos());
}

// The field is made read-only and right-aligned, and its base is painted in the window colour so
// it does not look editable.
void makeFixedField(QLineEdit *field)
{
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    field->setPalette(palette);
}
