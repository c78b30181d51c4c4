#pragma once

#include <QAbstractSpinBox>

// An integer field with arrows whose text may be erased: an empty field reads as 0.
// Every accepted change of its text, typed or written by code, is reported at once. Text that is
// not yet a value within the range (typing 50 where 100 is the least) is never read nor reported;
// leaving the field or Enter brings back the last accepted value, as a spin box does.
class SpinField : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit SpinField(QWidget *parent = nullptr);

    void setRange(int minimum, int maximum);
    void setSingleStep(int step) { m_step = step; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    int value() const;
    bool isEmpty() const;
    // Writes the value as text; reported like a typed change unless signals are blocked.
    void setValue(int value);

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    void stepBy(int steps) override;

signals:
    void changed();

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void textEdited(const QString &text);
    void restoreAccepted();

    int m_minimum = 0;
    int m_maximum = 99;
    int m_step = 1;
    QString m_accepted; // the last text within the range; what value() reads
};
