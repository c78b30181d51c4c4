// The export command: the basket as a report file. Only quadrelo-cli-report has it, linked
// with the reports' GUI library; quadrelo-cli hands the command over to it.
#include "cli/cli.h"

#include "app/atomicfile.h"
#include "basket/basketcolumns.h"
#include "basket/basketstore.h"
#include "basket/environment.h"
#include "basket/estimatefile.h"
#include "report/basketreport.h"
#include "report/exports.h"
#include "sizing/rules.h"

#include <QJsonValue>

#include <cmath>

namespace Cli {

namespace {

using Sizing::realText;

// A null becomes an empty field. Any value that QJsonValue takes as a number prints through
// realText; every other value uses its string form.
QString csvField(const QVariant &v)
{
    QString text;
    if (!v.isNull()) {
        const QJsonValue j = QJsonValue::fromVariant(v);
        text = j.isDouble() ? realText(j.toDouble()) : v.toString();
    }
    // A field is quoted only when it holds a comma, a double quote, CR or LF, and its quotes are
    // doubled: say "hi", ok becomes "say ""hi"", ok".
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r')))
        text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return text;
}

} // namespace

void exportReport(Context &c)
{
    const QStringList reports{QStringLiteral("quotation"), QStringLiteral("materials")};
    const QStringList formats{QStringLiteral("pdf"), QStringLiteral("rtf"), QStringLiteral("xlsx"), QStringLiteral("csv")};
    const auto reportOption = c.option(QStringLiteral("report"));
    // needs runs before *reportOption is read, so a missing option is dealt with by the Context
    // before the value is used.
    c.needs(QStringLiteral("export"), reportOption.has_value(), QStringLiteral("--report"));
    const QString report = c.choice(QStringLiteral("--report"), *reportOption, reports);
    const auto formatOption = c.option(QStringLiteral("format"));
    c.needs(QStringLiteral("export"), formatOption.has_value(), QStringLiteral("--format"));
    const QString format = c.choice(QStringLiteral("--format"), *formatOption, formats);
    const auto file = c.option(QStringLiteral("output"));
    // An empty --output counts as missing, with its own usage message.
    if (!file || file->isEmpty())
        throw Failure{BadUsage, c.own(Texts::NeedsOutput)};
    c.requireEstimate();
    // Whether the quotation is offered is the catalog's to say: without it, that is the fault named.
    if (report == QLatin1String("quotation"))
        c.requireCatalog();
    // When the environment table is not open, default values are used, so countryCode and listino
    // come from the defaults.
    const EnvironmentValues env = c.dm.tblAmbiente->isActive() ? EnvironmentValues::read(*c.dm.tblAmbiente) : EnvironmentValues();
    // The catalog is checked before this, so a missing catalog is the error reported first; only
    // then does a country without prices refuse the quotation.
    if (report == QLatin1String("quotation") && !showsPrices(env.countryCode))
        throw Failure{BadUsage, c.own(Texts::NoQuotation)};
    // In the language asked for, descriptions included; the stored basket stays as it is.
    const QHash<QString, QString> descriptions =
        c.dm.Zentrova.isOpen() ? Basket::descriptionsIn(c.dm, c.language) : QHash<QString, QString>();
    const Report::Kind kind = report == QLatin1String("quotation") ? Report::Kind::Quotation : Report::Kind::MaterialList;
    if (format != QLatin1String("csv")) {
        const Report::Document doc =
            Report::basketReport(kind, *c.dm.tblDettaglio, Report::reportTexts(c.lookup, c.language, env.listino, c.storedVariant()),
                                 descriptions, Report::detailRows(Estimate::readDetails(c.dm), c.lookup, c.language));
        QString error;
        // The format was already checked against the list, so any value other than pdf and rtf
        // here is xlsx and goes to the spreadsheet export.
        const bool written = format == QLatin1String("pdf")   ? Report::exportPdf(doc, *file, &error)
                             : format == QLatin1String("rtf") ? Report::exportRtf(doc, *file, &error)
                                                              : Report::exportSpreadsheet(doc, *file, &error);
        if (!written)
            throw Failure{DataFailure, c.own(Texts::CannotWrite).arg(*file, error)};
        return;
    }

    // The basket grid's visible columns; the material list leaves out the prices. The quotation
    // adds each line's total as the report prints it, and a last row with the grand total.
    const bool quotation = kind == Report::Kind::Quotation;
    QStringList columns;
    // Columns marked neverVisible are always left out, and Price columns are left out unless the
    // report is the quotation.
    for (const GridColumn &col : basketColumns())
        if (!col.neverVisible && (quotation || col.format != ColumnFormat::Price))
            columns << col.field;
    const Table &lines = *c.dm.tblDettaglio;
    // These are read by the same row index r as the table below, so each total comes from its own
    // row's report line.
    const QList<Report::Line> reportLines = Report::basketLines(lines);
    // The header uses field names and ends lines with CRLF, as every row below does.
    QString text = columns.join(QLatin1Char(',')) + (quotation ? QStringLiteral(",Totale") : QString()) + QStringLiteral("\r\n");
    for (int r = 0; r < lines.recordCount(); ++r) {
        QStringList fields;
        for (const QString &col : columns) {
            QVariant v = lines.hasField(col) ? lines.value(r, col) : QVariant();
            if (col == QLatin1String("Descrizione"))
                v = descriptions.value(lines.value(r, QStringLiteral("Codice")).toString(), v.toString());
            fields << csvField(v);
        }
        if (quotation) {
            const std::optional<double> total = Report::lineTotal(reportLines.at(r));
            // A line without a total gets the OnRequest text in place of a number.
            fields << (total ? csvField(*total) : Report::OnRequest);
        }
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    if (quotation) {
        QStringList fields(columns.size());
        // The caption goes under Descrizione, or under the first column when there is no
        // Descrizione, since indexOf gives -1 and max lifts it to 0.
        fields[std::max<qsizetype>(0, columns.indexOf(QStringLiteral("Descrizione")))] =
            csvField(Report::grandTotalCaption(c.lookup, c.language, env.listino, c.storedVariant()));
        // The total is rounded to cents: 1234.5678 becomes 123456.78, rounds to 123457, and prints
        // as 1234.57.
        fields << csvField(std::round(Report::grandTotal(reportLines) * 100) / 100);
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    QString error;
    // The UTF-8 text goes through AtomicFile, and a failed write reports the path with the
    // writer's error.
    if (!AtomicFile::write(*file, text.toUtf8(), &error))
        throw Failure{DataFailure, c.own(Texts::CannotWrite).arg(*file, error)};
}

} // namespace Cli
