#pragma once

#include "calc/numberinput.h"

#include <QLineEdit>
#include <QLocale>

#include <optional>

class QValidator;

// A numeric input that accepts only what may become a number within its rule, in the number
// format of the interface language. While the text holds no number, value() is empty.
class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    NumberEdit(const QString &name, const NumberRule &rule, QWidget *parent = nullptr);

    std::optional<double> value() const;
    void setValue(double value);
    // Rewrites the text in the new format; the value stays.
    void setNumberLocale(const QLocale &locale);
    const NumberRule &rule() const { return m_rule; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    NumberRule m_rule;
    QLocale m_locale;
    QValidator *m_validator;
};

// A read-only result: bold, with its unit beside it. Its hint tells how it was computed; the
// copy command (context menu, Ctrl+C) copies the shown value with its unit.
class ResultEdit : public QLineEdit {
    Q_OBJECT
public:
    // decimals < 0 shows the value as it is.
    ResultEdit(const QString &name, const QString &unit, int decimals, QWidget *parent = nullptr);

    void setResult(std::optional<double> value, const QLocale &locale, const QString &hint);
    void setCopyCaption(const QString &caption) { m_copyCaption = caption; }
    QString unit() const { return m_unit; }
    std::optional<double> result() const { return m_value; }
    void copyWithUnit() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QString m_unit;
    int m_decimals;
    std::optional<double> m_value;
    QString m_copyCaption;
};

// Shows a fixed value read-only, as fields the user cannot change look.
void makeFixedField(QLineEdit *field);
