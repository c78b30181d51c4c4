#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The quotation report's text objects, set in the interface language before it is printed.
class ReportTexts {
public:
    void setText(const QString &object, const QString &text) { m_lines[object] = QStringList{text}; }
    QString text(const QString &object) const { return m_lines.value(object).join(QLatin1Char('\n')); }

    // "Grand total (List price LP 2026 Copper variant A)".
    static QString grandTotalCaption(const QString &grandTotal, const QString &priceTitle, const QString &listino,
                                     const QString &variantWord, const QString &variant)
    {
        return grandTotal + QStringLiteral(" (") + priceTitle + QLatin1Char(' ') + listino + QLatin1Char(' ') + variantWord
               + QLatin1Char(' ') + variant + QLatin1Char(')');
    }

private:
    QHash<QString, QStringList> m_lines;
};
