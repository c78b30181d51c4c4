#pragma once

#include <QHash>
#include <QString>

class Table;

// Text lookup by form, object and language over the translations table.
// Keys match without regard to case and the first row of equal keys wins; a missing text, or
// any error, gives the object name in square brackets. It never throws.
class TranslationLookup {
public:
    explicit TranslationLookup(Table *table = nullptr) : m_table(table) { }
    void setTable(Table *table)
    {
        m_table = table;
        m_builtFor = -1;
    }

    QString translate(const QString &formName, const QString &objectName, const QString &languageCode) const;

    static QString fallback(const QString &objectName) { return QLatin1Char('[') + objectName + QLatin1Char(']'); }

private:
    // The texts of one language by their folded form and object names, read from the file the
    // first time a text of that language is asked for: the window shows one language at a time,
    // and the start reads only its own instead of every language's rows.
    const QHash<QString, QString> &textsOf(const QString &languageCode) const;
    Table *m_table;
    mutable QHash<QString, QHash<QString, QString>> m_texts; // folded language -> folded keys -> text
    mutable int m_builtFor = -1; // table generation the texts were read at
};
