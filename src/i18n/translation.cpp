#include "i18n/translation.h"

#include "data/dataset.h"

namespace {

QString foldedKey(const QString &form, const QString &object)
{
    QString key;
    key.reserve(form.size() + object.size() + 1);
    key += form;
    key += QChar(0x1f);
    key += object;
    return key.toCaseFolded();
}

} // namespace

const QHash<QString, int> &TranslationLookup::indexOf(const QString &languageCode) const
{
    if (m_builtFor != m_table->generation()) {
        m_indexes.clear();
        m_formColumn = m_table->fieldIndex(QStringLiteral("FormName"));
        m_objectColumn = m_table->fieldIndex(QStringLiteral("ObjectName"));
        m_languageColumn = m_table->fieldIndex(QStringLiteral("ISOLanguageCode"));
        m_textColumn = m_table->fieldIndex(QStringLiteral("Translations"));
        m_builtFor = m_table->generation();
    }
    const QString language = languageCode.toCaseFolded();
    auto found = m_indexes.find(language);
    if (found != m_indexes.end())
        return *found;
    QHash<QString, int> &index = m_indexes[language];
    if (m_formColumn < 0 || m_objectColumn < 0 || m_languageColumn < 0 || m_textColumn < 0)
        return index;
    // Unfiltered raw rows in table order: the first of equal keys is kept.
    const int rows = m_table->recordCount();
    for (int r = 0; r < rows; ++r) {
        const int raw = m_table->rawRowOf(r);
        if (m_table->rawValue(raw, m_languageColumn).toString().compare(language, Qt::CaseInsensitive) != 0)
            continue;
        const QString key = foldedKey(m_table->rawValue(raw, m_formColumn).toString(), m_table->rawValue(raw, m_objectColumn).toString());
        if (!index.contains(key))
            index.insert(key, r);
    }
    return index;
}

QString TranslationLookup::translate(const QString &formName, const QString &objectName, const QString &languageCode) const
{
    try {
        if (!m_table || !m_table->isActive())
            return fallback(objectName);
        const QHash<QString, int> &index = indexOf(languageCode);
        const auto it = index.constFind(foldedKey(formName, objectName));
        if (it == index.cend())
            return fallback(objectName);
        const QVariant text = m_table->value(it.value(), m_textColumn);
        return text.isNull() ? QString(QLatin1String("")) : text.toString();
    } catch (...) {
        return fallback(objectName);
    }
}
