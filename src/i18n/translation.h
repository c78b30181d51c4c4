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
    void rebuild() const;
    DataSet *m_table;
    mutable QHash<QString, int> m_index; // folded keys -> first raw row
    mutable int m_builtFor = -1; // table generation the index was built from
    mutable int m_textColumn = -1;
};
