/*
 * Translates one of the program's own texts, using its built-in English when the translation is
 * empty or missing.
 */
#include "i18n/owntexts.h"

#include "i18n/translation.h"

QString ownText(const TranslationLookup &lookup, const OwnText &text, const QString &languageCode)
{
    const QString key = QString::fromLatin1(text.key);
    QString found = lookup.translate(TextForms::Own, key, languageCode);
    if (found.isEmpty() || found == TranslationLookup::fallback(key))
        return QString::fromUtf8(text.english);
    return found;
}
