#pragma once

#include <QString>

class TranslationLookup;

namespace TextForms {
// Texts of the program's own features, which a maker's translations file does not carry.
inline const QString Own = QStringLiteral("Quadrelo");
} // namespace TextForms

// A text of our own: its key under the form "Quadrelo" and the English text built into the
// program for a translations file that lacks the key.
struct OwnText {
    const char *key;
    const char *english;
};

// The text in the language; the built-in English when the key is missing, never a bracketed key.
QString ownText(const TranslationLookup &lookup, const OwnText &text, const QString &languageCode);
