#pragma once

#include <QHash>
#include <QString>

class DataSet;

// Text lookup by form, object and language over the translations table.
// Keys match without regard to case and the first row of equal keys wins; a missing text, or
// any error, gives the object name in square brackets. It never throws.
class TranslationLookup {
public:
    explicit TranslationLookup(DataSet *table = nullptr) : m_table(table) { }
    void setTable(DataSet *table)
    {
        m_table = table;
        m_builtFor = -1;
    }

    QString translate(const QString &formName, const QString &objectName, const QString &languageCode) const;

    static QString fallback(const QString &objectName) { return QLatin1Char('[') + objectName + QLatin1Char(']'); }

private:
    // The rows of one language by their folded form and object names, made the first time a
    // text of that language is asked for: the window reads one language at a time.
    const QHash<QString, int> &indexOf(const QString &languageCode) const;
    DataSet *m_table;
    mutable QHash<QString, QHash<QString, int>> m_indexes; // folded language -> folded keys -> first row
    mutable int m_builtFor = -1; // table generation the indexes were built from
    mutable int m_formColumn = -1, m_objectColumn = -1, m_languageColumn = -1, m_textColumn = -1;
};
