#include "i18n/translation.h"

#include "data/dataset.h"

namespace {

QString foldedKey(const QString &form, const QString &object, const QString &language)
{
    QString key;
    key.reserve(form.size() + object.size() + language.size() + 2);
    key += form;
    key += QChar(0x1f);
    key += object;
    key += QChar(0x1f);
    key += language;
    return key.toCaseFolded();
}

} // namespace

void TranslationLookup::rebuild() const
{
    m_index.clear();
    m_textColumn = -1;
    const int form = m_table->fieldIndex(QStringLiteral("FormName"));
    const int object = m_table->fieldIndex(QStringLiteral("ObjectName"));
    const int language = m_table->fieldIndex(QStringLiteral("ISOLanguageCode"));
    m_textColumn = m_table->fieldIndex(QStringLiteral("Translations"));
    m_builtFor = m_table->generation();
    if (form < 0 || object < 0 || language < 0 || m_textColumn < 0)
        return;
    // Unfiltered raw rows in table order: the first of equal keys is kept.
    const int rows = m_table->recordCount();
    m_index.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        const int raw = m_table->rawRowOf(r);
        const QString key = foldedKey(m_table->rawValue(raw, form).toString(), m_table->rawValue(raw, object).toString(),
                                      m_table->rawValue(raw, language).toString());
        if (!m_index.contains(key))
            m_index.insert(key, r);
    }
}

QString TranslationLookup::translate(const QString &formName, const QString &objectName, const QString &languageCode) const
{
    try {
        if (!m_table || !m_table->isActive())
            return fallback(objectName);
        if (m_builtFor != m_table->generation())
            rebuild();
        const auto it = m_index.constFind(foldedKey(formName, objectName, languageCode));
        if (it == m_index.cend() || m_textColumn < 0)
            return fallback(objectName);
        const QVariant text = m_table->value(it.value(), m_textColumn);
        return text.isNull() ? QString(QLatin1String("")) : text.toString();
    } catch (...) {
        return fallback(objectName);
    }
}
