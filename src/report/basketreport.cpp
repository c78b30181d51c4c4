/*
 * Supplies the report's translated texts, the estimate's detail rows and its two pictures, and
 * assembles the basket report from them. Pictures are rendered once from the program's SVG
 * resources and cached; basketReport combines basketInput's lines and texts with the details and
 * pictures and passes the result to layout.
 */
#include "report/basketreport.h"

#include "i18n/mainformtexts.h"
#include "i18n/owntexts.h"
#include "i18n/translation.h"

#include <QPainter>
#include <QSvgRenderer>

#include <stdexcept>

// Outside any namespace, as the resource's initialiser is.
static void initReportPictures()
{
    // Registers the compiled-in resource named pictures, so the :/report paths resolve.
    Q_INIT_RESOURCE(pictures);
}

namespace Report {

namespace {
// The report's pictures live in the core, so the window and the command line draw the same ones.
QImage renderSvg(const QString &path, const QSize &size)
{
    // A function-local static runs the registration once, on first use, before any picture is
    // opened.
    static const bool registered = [] {
        initReportPictures();
        return true;
    }();
    Q_UNUSED(registered);
    QSvgRenderer svg(path);
    if (!svg.isValid())
        throw std::runtime_error("The report picture " + path.toStdString() + " could not be read.");
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared first; parts the SVG leaves empty stay
    // transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    svg.render(&p);
    return image;
}
} // namespace

QImage reportLogo()
{
    // Rendered on the first call and kept; if rendering throws, the static stays uninitialised and
    // the next call tries again.
    static const QImage logo = renderSvg(QStringLiteral(":/report/logo.svg"), QSize(737, 228));
    return logo;
}

QImage packIcon()
{
    static const QImage pack = renderSvg(QStringLiteral(":/report/package.svg"), QSize(64, 64));
    return pack;
}

QString grandTotalCaption(const TranslationLookup &lookup, const QString &languageCode, const QString &listino, const QString &variant)
{
    // Three looked-up texts plus the price list and variant, put together by
    // ReportTexts::grandTotalCaption.
    return ReportTexts::grandTotalCaption(
        lookup.translate(TextForms::Report, QStringLiteral("mGranTotale"), languageCode),
        lookup.translate(TextForms::Main, QStringLiteral("GridProductsDBTableView1Listino"), languageCode), listino,
        lookup.translate(TextForms::Report, QStringLiteral("VarianteRame"), languageCode), variant);
}

QString packHeading(const TranslationLookup &lookup, const QString &languageCode)
{
    return ownText(lookup, OwnText{"ReportPackHeading", "Pack"}, languageCode);
}

ReportTexts reportTexts(const TranslationLookup &lookup, const QString &languageCode, const QString &listino, const QString &variant)
{
    ReportTexts texts;
    // Only rows of the report form are copied; the two keys set afterwards replace whatever those
    // rows gave them.
    for (const TextRow &row : mainFormTextRows())
        if (row.form == TextForms::Report)
            texts.setText(row.key, lookup.translate(row.form, row.key, languageCode));
    texts.setText(QStringLiteral("mGranTotale"), grandTotalCaption(lookup, languageCode, listino, variant));
    texts.setText(QStringLiteral("mConfezione"), packHeading(lookup, languageCode));
    return texts;
}

QList<std::pair<QString, QString>> detailRows(const Estimate::Details &d, const TranslationLookup &lookup, const QString &languageCode)
{
    QList<std::pair<QString, QString>> rows;
    const auto own = [&](const OwnText &t) { return ownText(lookup, t, languageCode); };
    // Values are trimmed; an empty or blank one adds no row at all.
    const auto add = [&](const OwnText &caption, const QString &value) {
        if (!value.trimmed().isEmpty())
            rows.append({own(caption), value.trimmed()});
    };
    add(Estimate::CustomerCaption, d.customer);
    add(Estimate::ProjectCaption, d.project);
    add(Estimate::ReferenceCaption, d.reference);
    if (d.date.isValid())
        add(Estimate::DateCaption, Estimate::dateText(d.date, languageCode));
    // A validity of 30 days becomes the ValidityDays text with 30 in its placeholder; zero or less
    // prints nothing.
    if (d.validityDays > 0)
        add(Estimate::ValidityCaption, own(Estimate::ValidityDays).arg(d.validityDays));
    add(Estimate::NotesCaption, d.notes);
    return rows;
}

Document basketReport(Kind kind, const DataSet &lines, const ReportTexts &texts, const QHash<QString, QString> &descriptions,
                      const QList<std::pair<QString, QString>> &details)
{
    // The details and both pictures are added to basketInput's lines and texts before layout.
    Input input = basketInput(kind, lines, texts, descriptions);
    input.details = details;
    input.logo = reportLogo();
    input.packIcon = packIcon();
    return layout(input);
}

} // namespace Report
