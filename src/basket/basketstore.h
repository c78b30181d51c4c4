#pragma once

#include <QString>

class TModuloDati;

namespace Basket {

// Rewrites every basket line's description in the given language, in one transaction.
void refreshDescriptions(TModuloDati &dm, const QString &languageCode);

// Number of lines in the basket (0 when the basket table is not open).
int lineCount(const TModuloDati &dm);

} // namespace Basket
