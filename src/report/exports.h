#pragma once

#include "report/reportpainter.h"

namespace Report {

// Each export writes a temporary file beside the target and puts it in place only when it is
// complete: an error leaves no half-written file under the chosen name. On failure the error
// text says why (empty when the user stopped it).
bool exportPdf(const Document &doc, const QString &path, QString *error = nullptr, const Progress &progress = {});
bool exportRtf(const Document &doc, const QString &path, QString *error = nullptr, const Progress &progress = {});
bool exportSpreadsheet(const Document &doc, const QString &path, QString *error = nullptr);

// The RTF text of the document: the pages as they are laid out, headers and footers written
// as text on every page, pictures as PNG.
QByteArray rtfDocument(const Document &doc, const Progress &progress = {});

} // namespace Report
