#pragma once

#include <QString>
#include <QStringList>

class TModuloDati;

namespace CopperVariant {

// The 26 variant codes in the order the price list names them: A … V, Z, ZA … ZE.
const QStringList &codes();

// The listed code equal to the text without regard to case; empty when the text names none.
QString match(const QString &text);

// Keeps the choice in the catalog's environment row 2; a catalog without that row keeps nothing.
void store(TModuloDati &dm, const QString &code);

} // namespace CopperVariant
