#include "i18n/translation.h"

#include "data/dataset.h"

#include <utility>

namespace {

QString foldedKey(const QString &form, const QString &object)
{
    QString key;
    key.reserve(form.size() + object.size() + 1);
    key += form;
    key += QChar(0x1f);
    key += object;
    // The keys are nearly always ASCII, which folds by lowering A to Z; the toolkit's folding
    // looks every character up in the Unicode tables.
    for (QChar &c : key) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return std::move(key).toCaseFolded();
        if (u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u + (u'a' - u'A')));
    }
    return key;
}

} // namespace

const QHash<QString, QString> &TranslationLookup::textsOf(const QString &languageCode) const
{
    if (m_builtFor != m_table->generation()) {
        m_texts.clear();
        m_builtFor = m_table->generation();
    }
    const QString language = languageCode.toCaseFolded();
    auto found = m_texts.constFind(language);
    if (found != m_texts.cend())
        return *found;
    QHash<QString, QString> texts;
    try {
        Query rows(QStringLiteral("qryTranslations"), m_table->connection());
        rows.setSql({QStringLiteral("SELECT FormName, ObjectName, Translations FROM \"%1\"").arg(m_table->tableName()),
                     QStringLiteral("WHERE ISOLanguageCode = ? COLLATE NOCASE ORDER BY _rowid_")},
                    {language});
        rows.open();
        const int count = rows.recordCount();
        texts.reserve(count);
        for (int r = 0; r < count; ++r) {
            // Table order: the first of equal keys is kept.
            const QString key = foldedKey(rows.value(r, 0).toString(), rows.value(r, 1).toString());
            if (!texts.contains(key)) {
                const QVariant text = rows.value(r, 2);
                texts.insert(key, text.isNull() ? QString(QLatin1String("")) : text.toString());
            }
        }
    } catch (...) {
        texts.clear(); // a file without the expected columns: every text falls back, without asking again
    }
    return *m_texts.insert(language, std::move(texts));
}

QString TranslationLookup::translate(const QString &formName, const QString &objectName, const QString &languageCode) const
{
    try {
        if (!m_table || !m_table->isActive())
            return fallback(objectName);
        const QHash<QString, QString> &texts = textsOf(languageCode);
        const auto it = texts.constFind(foldedKey(formName, objectName));
        return it == texts.cend() ? fallback(objectName) : *it;
    } catch (...) {
        return fallback(objectName);
    }
}
