// Builds a ready Data/ folder from the text sources in sample/.
#include "artwork.h"
#include "tables.h"

#include "data/dberror.h"
#include "data/schema.h"

#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>

using namespace DataGen;

namespace {

// Collects the `.tsv` files directly inside `folder`, not in subfolders. Sorting the full paths
// makes the load order follow file names and not the iteration order, which Qt does not fix.
QStringList tsvFiles(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.tsv")}, QDir::Files);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// "Prodotti.busbars.tsv" fills table Prodotti.
QString tableOf(const QString &file)
{
    // Only the part before the first dot names the table, so any number of files can fill the same
    // table.
    return QFileInfo(file).fileName().section(QLatin1Char('.'), 0, 0);
}

// Builds the database in a temporary file and moves it into place only when complete.
template<typename Fill>
void buildDatabase(const QString &target, Schema::Database kind, Fill fill)
{
    const QString temp = target + QStringLiteral(".tmp");
    // Clears a temp file left by an earlier failed run, so `createDatabase` starts from an empty
    // file.
    QFile::remove(temp);
    Schema::createDatabase(temp, kind);
    {
        // Register a named connection so this does not replace the default one. The inner block
        // ends the `db` handle before `removeDatabase` below, because Qt expects no live handle
        // when a connection is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("datagen"));
        db.setDatabaseName(temp);
        if (!db.open())
            throw DbError(db.lastError().text());
        // One transaction around the whole fill: either every row reaches the commit or none does.
        // If `fill` throws, the temp file is left behind and the target keeps its old contents.
        db.transaction();
        fill(db);
        if (!db.commit())
            throw DbError(db.lastError().text());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("datagen"));
    // `QFile::rename` does not overwrite an existing file, so the old target has to go first.
    QFile::remove(target);
    if (!QFile::rename(temp, target))
        throw DbError(QStringLiteral("Cannot write %1").arg(target));
}

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Cannot read %1").arg(path));
    // The whole file is decoded as UTF-8. A missing or unreadable file stops the run through
    // `DbError`.
    return QString::fromUtf8(f.readAll());
}

// Copies every product (and its price row) n - 1 more times under derived codes, for benchmarks.
void scaleCatalog(QSqlDatabase &db, int factor)
{
    const auto columnsOf = [&db](const QString &table) {
        QStringList cols;
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        while (q.next())
            cols << q.value(1).toString();
        return cols;
    };
    // Supports keep their sizing rows: a copied support is found by the support sizing too.
    for (const QString &table : {QStringLiteral("Prodotti"), QStringLiteral("Listino"), QStringLiteral("Portabarre")}) {
        QStringList cols = columnsOf(table);
        QStringList select = cols;
        // Swaps the `Codice` column of the copy for an expression that appends a dash and the
        // four-digit copy number. For example, code `AB12` with k = 3 becomes `AB12-0003`.
        select[cols.indexOf(QStringLiteral("Codice"))] = QStringLiteral("Codice || printf('-%04d', ?)");
        QSqlQuery q(db);
        // The GLOB skips codes that already end in a dash and four digits. Each pass therefore
        // copies only the original rows, not copies made by earlier passes. It also skips any
        // original code that happens to end that way.
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE Codice NOT GLOB '*-[0-9][0-9][0-9][0-9]'")
                      .arg(table, cols.join(QStringLiteral(", ")), select.join(QStringLiteral(", "))));
        // k runs from 1 to factor - 1, so factor 1 adds nothing and factor 3 leaves three rows per
        // original.
        for (int k = 1; k < factor; ++k) {
            q.bindValue(0, k);
            if (!q.exec())
                throw DbError(q.lastError().databaseText());
        }
    }
}

// Runs `sql` and returns every row as strings, each value converted by `toString`. On failure the
// error carries the SQL text as well.
QList<QStringList> rows(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbError(q.lastError().databaseText() + QStringLiteral("\n") + sql);
    QList<QStringList> out;
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < q.record().count(); ++c)
            row << q.value(c).toString();
        out << row;
    }
    return out;
}

// The order here is the order in which banners, guides and catalogs are written.
const QStringList languages = {QStringLiteral("IT"), QStringLiteral("EN"), QStringLiteral("FR"), QStringLiteral("DE"),
                               QStringLiteral("ES")};

// Banners deliberately missing in some languages, so the English one shows instead.
bool bannerMissing(const QString &family, const QString &language)
{
    return (language == QLatin1String("ES")
            && (family == QLatin1String("BARREFLEX") || family == QLatin1String("GIUNTI") || family == QLatin1String("TRECCE")))
           || (language == QLatin1String("DE") && family == QLatin1String("GUIDE"))
           || (language == QLatin1String("FR") && family == QLatin1String("ACCESSORI"));
}

// Joins the non-empty fields among those listed, in the listed order, into one summary line. For
// example, Width 40, Sezione 16 and Inom 250 give "W 40  ·  16 mm²  ·  250 A". A field that is
// empty or absent from the record is skipped. The trim on the package part drops the trailing
// space when `Package_um` is empty.
QString details(const QSqlRecord &r)
{
    QStringList parts;
    for (const char *name : {"Width", "Height", "Depth", "Sezione", "Inom", "M0", "NumPoli", "Materiale", "Package"}) {
        const QString v = r.value(QString::fromLatin1(name)).toString();
        if (v.isEmpty())
            continue;
        QString label = QString::fromLatin1(name);
        if (label == QLatin1String("M0"))
            parts << QLatin1Char('M') + v;
        else if (label == QLatin1String("Sezione"))
            parts << v + QStringLiteral(" mm²");
        else if (label == QLatin1String("Inom"))
            parts << v + QStringLiteral(" A");
        else if (label == QLatin1String("Package"))
            parts << (QStringLiteral("× ") + v + QLatin1Char(' ') + r.value(QStringLiteral("Package_um")).toString()).trimmed();
        else if (label == QLatin1String("Width") || label == QLatin1String("Height") || label == QLatin1String("Depth"))
            parts << label.left(1) + QLatin1Char(' ') + v;
        else
            parts << v;
    }
    return parts.join(QStringLiteral("  ·  "));
}

// Reads the finished catalog database and writes every picture, drawing, banner and catalog PDF
// from it. It uses its own named connection, removed after the block closes.
void writeArtwork(const QString &catalogFile, const QDir &outDir)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("artwork"));
        db.setDatabaseName(catalogFile);
        if (!db.open())
            throw DbError(db.lastError().text());
        const QString pictures = outDir.filePath(QStringLiteral("Pictures")) + QLatin1Char('/');
        const QString drawings = outDir.filePath(QStringLiteral("Drawings")) + QLatin1Char('/');
        const QString picture = QStringLiteral("Picture");
        // The picture name serves both as the file name and as the seed, so products that share a
        // picture share one file.
        for (const QStringList &r : rows(db, QStringLiteral("SELECT DISTINCT Picture FROM Prodotti WHERE Picture <> ''")))
            writeProductPicture(pictures + r[0] + QStringLiteral(".png"), shapeOf(db, picture, r[0]), r[0]);
        for (const QStringList &r : rows(db, QStringLiteral("SELECT DISTINCT Drawing FROM Prodotti WHERE Drawing <> ''")))
            writeDrawing(drawings + r[0] + QStringLiteral(".png"), shapeOf(db, QStringLiteral("Drawing"), r[0]));
        // A group picture shows the group's own product pictures' shapes, in catalog order.
        for (const QStringList &r : rows(db, QStringLiteral("SELECT Picture, Famiglia, Gruppo FROM Gruppi WHERE Picture <> ''"))) {
            QList<Shape> shapes;
            // GROUP BY with ORDER BY MIN(Codice) gives each of the group's pictures once, ordered
            // by the lowest product code that uses it. Family and group are pasted into the SQL
            // text.
            for (const QStringList &own : rows(db, QStringLiteral("SELECT Picture FROM Prodotti WHERE Famiglia = '%1' AND Gruppo = '%2'"
                                                                  " AND Picture <> '' GROUP BY Picture ORDER BY MIN(Codice)")
                                                       .arg(r[1], r[2])))
                shapes << shapeOf(db, picture, own[0]);
            // A group with no product pictures still gets a picture, drawn from a shape that
            // carries only the family.
            if (shapes.isEmpty()) {
                Shape family;
                family.family = r[1];
                shapes << family;
            }
            // The group name is the seed, so groups with the same shapes can still look different.
            writeGroupPicture(pictures + r[0] + QStringLiteral(".png"), shapes, r[2]);
        }

        const QHash<QString, QString> catalogWord = {{QStringLiteral("IT"), QStringLiteral("Catalogo elettronico")},
                                                     {QStringLiteral("EN"), QStringLiteral("Electronic catalogue")},
                                                     {QStringLiteral("FR"), QStringLiteral("Catalogue électronique")},
                                                     {QStringLiteral("DE"), QStringLiteral("Elektronischer Katalog")},
                                                     {QStringLiteral("ES"), QStringLiteral("Catálogo electrónico")}};
        const QHash<QString, QString> contentsWord = {{QStringLiteral("IT"), QStringLiteral("Indice")},
                                                      {QStringLiteral("EN"), QStringLiteral("Contents")},
                                                      {QStringLiteral("FR"), QStringLiteral("Sommaire")},
                                                      {QStringLiteral("DE"), QStringLiteral("Inhalt")},
                                                      {QStringLiteral("ES"), QStringLiteral("Índice")}};
        // Each language gets a general catalog banner with an empty family. Each family also gets
        // a banner unless `bannerMissing` says otherwise.
        for (const QString &lang : languages) {
            writeBanner(pictures + QStringLiteral("eCATALOGO_") + lang + QStringLiteral(".png"), QString(), QStringLiteral("Zentrova"),
                        catalogWord.value(lang));
            for (const QStringList &r : rows(db, QStringLiteral("SELECT Famiglia, DesFamiglia_%1 FROM Famiglie").arg(lang)))
                if (!bannerMissing(r[0], lang))
                    writeBanner(pictures + r[0] + QLatin1Char('_') + lang + QStringLiteral(".png"), r[0], r[1],
                                QStringLiteral("Zentrova · ") + catalogWord.value(lang));
        }

        // One catalog per language but Spanish, whose users get the English one.
        for (const QString &lang : languages) {
            if (lang == QLatin1String("ES"))
                continue;
            QSqlQuery q(db);
            // `DataSheet_<lang>` is the product's page number. Rows with 0 or less are left out of
            // the catalog. Ordering by page, then code, fills each page in code order.
            q.exec(QStringLiteral("SELECT Prodotti.*, Famiglie.DesFamiglia_%1 AS DesFamiglia, Prodotti.Descrizione_%1 AS Descr,"
                                  " Prodotti.DataSheet_%1 AS Page FROM Prodotti JOIN Famiglie ON Famiglie.Famiglia = Prodotti.Famiglia"
                                  " WHERE Prodotti.DataSheet_%1 > 0 ORDER BY Page, Codice")
                       .arg(lang));
            QList<CatalogPage> pages;
            while (q.next()) {
                const int page = q.value(QStringLiteral("Page")).toInt();
                // Pads the list so page n sits at index n - 1. With products on pages 1 and 3
                // only, page 2 is an empty entry.
                while (pages.size() < page)
                    pages.append(CatalogPage{});
                CatalogPage &cp = pages[page - 1];
                // Each product on the page overwrites the heading, so on a page that mixes
                // families the heading follows the last row's family.
                cp.heading = q.value(QStringLiteral("DesFamiglia")).toString();
                const QString code = q.value(QStringLiteral("Codice")).toString();
                cp.entries.append(
                    {code, q.value(QStringLiteral("Descr")).toString(), shapeOf(db, QStringLiteral("Codice"), code), details(q.record())});
            }
            // The loop runs forward, so a run of empty pages takes the heading of the last page
            // before it. Empty pages at the start take the catalog title.
            for (int i = 0; i < pages.size(); ++i)
                if (pages[i].heading.isEmpty())
                    pages[i].heading = i > 0 ? pages[i - 1].heading : catalogWord.value(lang);
            writeCatalogPdf(outDir.filePath(QStringLiteral("DataSheets/CATALOGO_") + lang + QStringLiteral(".PDF")),
                            catalogWord.value(lang) + QStringLiteral(" 2026"), contentsWord.value(lang), pages);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("artwork"));
}

// The catalog database has to exist before `writeArtwork`, which reads it, so the databases are
// built first.
void generate(const QString &sample, const QString &out, int scale, bool catalogOnly)
{
    const QDir outDir(out);
    // `mkpath` also creates `out` itself when it is missing.
    for (const char *sub : {"Database", "Pictures", "Drawings", "DataSheets", "Instructions"})
        outDir.mkpath(QString::fromLatin1(sub));
    const QString db = outDir.filePath(QStringLiteral("Database"));

    const QString catalog = db + QStringLiteral("/Zentrova.mdb");
    buildDatabase(catalog, Schema::Database::Catalog, [&](QSqlDatabase &conn) {
        // All sources are loaded before `scaleCatalog`, so the copies include every table's rows,
        // within the same transaction.
        for (const QString &file : tsvFiles(sample + QStringLiteral("/catalog")))
            insertRows(conn, tableOf(file), readTsv(file));
        if (scale > 1)
            scaleCatalog(conn, scale);
    });
    buildDatabase(db + QStringLiteral("/Translations.mdb"), Schema::Database::Translations, [&](QSqlDatabase &conn) {
        for (const QString &file : tsvFiles(sample + QStringLiteral("/translations")))
            insertTranslations(conn, readTsv(file));
    });
    // Holds only the estimate schema. It is rebuilt on each run and serves as the template for the
    // user's file.
    buildDatabase(db + QStringLiteral("/ZEstimate.mod"), Schema::Database::Estimate, [](QSqlDatabase &) {});
    // The estimate holds the user's basket: never replace an existing one.
    const QString estimate = db + QStringLiteral("/ZEstimate.mdb");
    if (!QFileInfo::exists(estimate) && !QFile::copy(db + QStringLiteral("/ZEstimate.mod"), estimate))
        throw DbError(QStringLiteral("Cannot write %1").arg(estimate));
    // Applied on every run, including to an estimate that already existed: owner read-write, group
    // and others read-only.
    QFile::setPermissions(estimate, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (catalogOnly)
        return;

    // Pictures and documents are all generated: files of an earlier run that the sources no
    // longer name must not linger.
    for (const auto &[folder, pattern] : {std::pair{"Pictures", "*.png"}, std::pair{"Drawings", "*.png"}, std::pair{"DataSheets", "*.PDF"},
                                          std::pair{"Instructions", "*.PDF"}}) {
        // Only files matching the pattern at the top of each folder are removed. The PDFs written
        // into `out` itself are not cleared here.
        QDir dir(outDir.filePath(QString::fromLatin1(folder)));
        for (const QString &stale : dir.entryList({QString::fromLatin1(pattern)}, QDir::Files))
            dir.remove(stale);
    }
    writeLanguageBackground(outDir.filePath(QStringLiteral("Pictures/LanguageBackground.png")));
    const QString documents = sample + QStringLiteral("/documents/");
    // The EULA source is required, and `readText` throws without it. Guides are optional per
    // language and are checked first.
    writeTextPdf(outDir.filePath(QStringLiteral("Quadrelo_EULA.PDF")), readText(documents + QStringLiteral("eula.txt")));
    for (const QString &lang : languages)
        if (QFileInfo::exists(documents + QStringLiteral("guide_") + lang + QStringLiteral(".txt")))
            writeTextPdf(outDir.filePath(QStringLiteral("Quadrelo_") + lang + QStringLiteral(".PDF")),
                         readText(documents + QStringLiteral("guide_") + lang + QStringLiteral(".txt")));
    // Each `ISTR_*.txt` becomes `Instructions/<name>.PDF`. `completeBaseName` drops only the last
    // suffix.
    for (const QString &file : QDir(documents).entryList({QStringLiteral("ISTR_*.txt")}, QDir::Files))
        writeTextPdf(outDir.filePath(QStringLiteral("Instructions/") + QFileInfo(file).completeBaseName() + QStringLiteral(".PDF")),
                     readText(documents + file));
    writeArtwork(catalog, outDir);
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before the `QGuiApplication` is constructed, so drawing works without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("sample"), QStringLiteral("Folder of the text sources."), QStringLiteral("folder")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("The Data folder to write."), QStringLiteral("folder")});
    parser.addOption(
        {QStringLiteral("scale"), QStringLiteral("Copies of every product, for benchmarks."), QStringLiteral("n"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("catalog-only"), QStringLiteral("Databases only: no pictures or documents.")});
    parser.process(app);
    if (!parser.isSet(QStringLiteral("sample")) || !parser.isSet(QStringLiteral("out"))) {
        std::fputs("usage: quadrelo_datagen --sample FOLDER --out FOLDER\n", stderr);
        return 2;
    }
    try {
        // A non-numeric or negative `--scale` converts to 0 or less, and `std::max` turns it into
        // 1.
        generate(parser.value(QStringLiteral("sample")), parser.value(QStringLiteral("out")),
                 std::max(1, parser.value(QStringLiteral("scale")).toInt()), parser.isSet(QStringLiteral("catalog-only")));
    } catch (const DbError &e) {
        std::fprintf(stderr, "quadrelo_datagen: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
