#include "report/basketreport.h"

#include "i18n/mainformtexts.h"
#include "i18n/translation.h"

#include <QPainter>
#include <QSvgRenderer>

namespace Report {

namespace {
QImage renderSvg(const QString &path, const QSize &size)
{
    QSvgRenderer svg(path);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    svg.render(&p);
    return image;
}
} // namespace

QString grandTotalCaption(const TranslationLookup &lookup, const QString &languageCode, const QString &listino,
                          const QString &variant)
{
    return ReportTexts::grandTotalCaption(lookup.translate(TextForms::Report, QStringLiteral("mGranTotale"), languageCode),
                                          lookup.translate(TextForms::Main, QStringLiteral("GridProductsDBTableView1Listino"),
                                                           languageCode),
                                          listino, lookup.translate(TextForms::Report, QStringLiteral("VarianteRame"), languageCode),
                                          variant);
}

ReportTexts reportTexts(const TranslationLookup &lookup, const QString &languageCode, const QString &listino,
                        const QString &variant)
{
    ReportTexts texts;
    for (const TextRow &row : mainFormTextRows())
        if (row.form == TextForms::Report)
            texts.setText(row.key, lookup.translate(row.form, row.key, languageCode));
    texts.setText(QStringLiteral("mGranTotale"), grandTotalCaption(lookup, languageCode, listino, variant));
    return texts;
}

Document basketReport(Kind kind, const DataSet &lines, const ReportTexts &texts)
{
    Input input = basketInput(kind, lines, texts);
    static const QImage logo = renderSvg(QStringLiteral(":/ui/report_logo.svg"), QSize(737, 228));
    static const QImage pack = renderSvg(QStringLiteral(":/ui/icons/package.svg"), QSize(64, 64));
    input.logo = logo;
    input.packIcon = pack;
    return layout(input);
}

} // namespace Report
