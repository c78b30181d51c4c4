#pragma once

#include "report/reportmodel.h"

#include <functional>

class QIODevice;
class QPainter;

namespace Report {

// Called after each page is written; false stops the export.
using Progress = std::function<bool(int done, int total)>;

// Paints one page with 1 unit = 1 mm from the page's top-left corner: the caller scales the
// painter to its device (preview, printer, PDF).
void paintPage(QPainter &painter, const Document &doc, int page);

// Scales a painter on a device of the given size in device pixels to the page's millimetres.
void fitPainterToPage(QPainter &painter, const Document &doc, double deviceWidth);

// A PDF of every page: selectable text, embedded fonts, pictures kept.
bool writePdf(const Document &doc, QIODevice *out, QString *error = nullptr, const Progress &progress = {});

} // namespace Report
