#pragma once

#include "basket/estimatefile.h"
#include "report/reportmodel.h"
#include "report/reporttexts.h"

class TranslationLookup;

// The basket's reports as the program prints and exports them, with their texts in a language.
namespace Report {

// "Grand total (List price LP 2026 Copper variant A)" in the language.
QString grandTotalCaption(const TranslationLookup &lookup, const QString &languageCode, const QString &listino, const QString &variant);

// The word for pack, heading the pack column where a picture cannot (a spreadsheet).
QString packHeading(const TranslationLookup &lookup, const QString &languageCode);

// Every text object of the quotation in the language, the grand total caption included.
ReportTexts reportTexts(const TranslationLookup &lookup, const QString &languageCode, const QString &listino, const QString &variant);

// The basket laid out as the report, with the maker's logo and the pack icon drawn at print
// resolution. Needs a GUI application object (the offscreen platform will do).
// `details` are printed under the logo of the first page (see detailRows).
Document basketReport(Kind kind, const DataSet &lines, const ReportTexts &texts, const QHash<QString, QString> &descriptions = {},
                      const QList<std::pair<QString, QString>> &details = {});

// The estimate's details as the reports print them: a caption and a value for each one that is
// set, in the language; none when all are empty, so the pages stay as they are.
QList<std::pair<QString, QString>> detailRows(const Estimate::Details &details, const TranslationLookup &lookup,
                                              const QString &languageCode);

// The maker's logo and the pack icon as the reports print them; a picture that cannot be read
// is an error, never a blank.
QImage reportLogo();
QImage packIcon();

} // namespace Report
