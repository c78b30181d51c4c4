/*
 * An integer spin box whose value is the last accepted text rather than a number. Every change of
 * the line edit's text passes through validate, and only text it calls Acceptable is stored and
 * reported through changed. Intermediate text, such as 5 where the least is 100, stays on screen
 * but is ignored, and leaving the field or pressing Enter writes the stored text back.
 */
#include "ui/common/spinfield.h"

#include <QKeyEvent>
#include <QLineEdit>

SpinField::SpinField(QWidget *parent) : QAbstractSpinBox(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // textChanged rather than textEdited, so text written by setValue or by other code is reported
    // like typing.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString &text) { textEdited(text); });
}

void SpinField::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

int SpinField::value() const
{
    bool ok = false;
    const int v = m_accepted.trimmed().toInt(&ok);
    return ok ? v : 0;
}

bool SpinField::isEmpty() const
{
    return m_accepted.trimmed().isEmpty();
}

void SpinField::setValue(int value)
{
    lineEdit()->setText(QString::number(qBound(m_minimum, value, m_maximum)));
}

void SpinField::textEdited(const QString &text)
{
    QString t = text;
    int pos = 0;
    if (validate(t, pos) != QValidator::Acceptable)
        return; // half typed: the last accepted value stays in force
    m_accepted = text;
    emit changed();
}

QValidator::State SpinField::validate(QString &input, int &) const
{
    const QString t = input.trimmed();
    if (t.isEmpty())
        return QValidator::Acceptable;
    if (t == QLatin1String("-"))
        return m_minimum < 0 ? QValidator::Intermediate : QValidator::Invalid;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    // With a range of 100 to 500, "600" is Invalid and refused, "50" is Intermediate, and "500" is
    // Acceptable; text longer than ten characters is refused before any comparison.
    if (!ok || t.startsWith(QLatin1Char('+')) || t.size() > 10)
        return QValidator::Invalid;
    if (v > m_maximum)
        return QValidator::Invalid;
    return v < m_minimum ? QValidator::Intermediate : QValidator::Acceptable;
}

void SpinField::fixup(QString &input) const
{
    input = m_accepted;
}

void SpinField::restoreAccepted()
{
    if (text() == m_accepted)
        return;
    const QSignalBlocker block(lineEdit()); // the value in force does not change
    lineEdit()->setText(m_accepted);
}

void SpinField::focusOutEvent(QFocusEvent *event)
{
    restoreAccepted();
    QAbstractSpinBox::focusOutEvent(event);
}

void SpinField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        restoreAccepted();
    QAbstractSpinBox::keyPressEvent(event);
}

void SpinField::stepBy(int steps)
{
    // setValue clamps the result: at 98 with step 5 and maximum 99 the result is 99, and an empty
    // field steps from 0.
    setValue(value() + steps * m_step);
    selectAll();
}

QAbstractSpinBox::StepEnabled SpinField::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    StepEnabled e = StepNone;
    if (value() < m_maximum)
        e |= StepUpEnabled;
    if (value() > m_minimum)
        e |= StepDownEnabled;
    return e;
}
