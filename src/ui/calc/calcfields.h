#pragma once

#include "calc/numberinput.h"

#include <QLineEdit>
#include <QLocale>

#include <optional>

class QValidator;
class TranslationLookup;

// A numeric input read by the one number reader: "." or "," is the decimal separator, whatever
// the language. Text the reader refuses stays as typed, marked, and says why when the user
// commits it (Enter, leaving the field); while it holds no number, value() is empty. A pasted
// result ("1,443.4 A") loses its unit and thousands separators on the way in.
class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    NumberEdit(const QString &name, const NumberRule &rule, QWidget *parent = nullptr);

    std::optional<double> value() const;
    CheckedNumber checked() const;
    void setValue(double value);
    // The interface language: the format the value is written in (the value stays) and the
    // language that says why a text is refused. Without one, English.
    void setLanguage(const TranslationLookup *lookup, const QString &languageCode);
    const NumberRule &rule() const { return m_rule; }
    // The reason the current text is refused; empty when there is none.
    QString problem() const;
    // Shows that reason beside the field.
    void explainProblem();
    void pasteNumber();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool event(QEvent *event) override;

private:
    void markProblem();

    NumberRule m_rule;
    QLocale m_locale;
    QValidator *m_validator;
    const TranslationLookup *m_lookup = nullptr;
    QString m_language;
    QString m_hint; // the tooltip the owner gave
    bool m_marking = false;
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
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitText();

    QString m_unit;
    qreal m_pointSize = 9;
    int m_decimals;
    std::optional<double> m_value;
    QString m_copyCaption;
};

// Shows a fixed value read-only, as fields the user cannot change look.
void makeFixedField(QLineEdit *field);
