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

#include <cstdio>

using namespace DataGen;

namespace {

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
    return QFileInfo(file).fileName().section(QLatin1Char('.'), 0, 0);
}

// Builds the database in a temporary file and moves it into place only when complete.
template <typename Fill>
void buildDatabase(const QString &target, Schema::Database kind, Fill fill)
{
    const QString temp = target + QStringLiteral(".tmp");
    QFile::remove(temp);
    Schema::createDatabase(temp, kind);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("datagen"));
        db.setDatabaseName(temp);
        if (!db.open())
            throw DbError(db.lastError().text());
        db.transaction();
        fill(db);
        if (!db.commit())
            throw DbError(db.lastError().text());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("datagen"));
    QFile::remove(target);
    if (!QFile::rename(temp, target))
        throw DbError(QStringLiteral("Cannot write %1").arg(target));
}

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Cannot read %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

void generate(const QString &sample, const QString &out)
{
    const QDir outDir(out);
    for (const char *sub : {"Database", "Pictures", "Drawings", "DataSheets", "Instructions"})
        outDir.mkpath(QString::fromLatin1(sub));
    const QString db = outDir.filePath(QStringLiteral("Database"));

    buildDatabase(db + QStringLiteral("/Zentrova.mdb"), Schema::Database::Catalog, [&](QSqlDatabase &conn) {
        for (const QString &file : tsvFiles(sample + QStringLiteral("/catalog")))
            insertRows(conn, tableOf(file), readTsv(file));
    });
    buildDatabase(db + QStringLiteral("/Translations.mdb"), Schema::Database::Translations, [&](QSqlDatabase &conn) {
        for (const QString &file : tsvFiles(sample + QStringLiteral("/translations")))
            insertTranslations(conn, readTsv(file));
    });
    buildDatabase(db + QStringLiteral("/ZEstimate.mod"), Schema::Database::Estimate, [](QSqlDatabase &) {});
    // The estimate holds the user's basket: never replace an existing one.
    const QString estimate = db + QStringLiteral("/ZEstimate.mdb");
    if (!QFileInfo::exists(estimate) && !QFile::copy(db + QStringLiteral("/ZEstimate.mod"), estimate))
        throw DbError(QStringLiteral("Cannot write %1").arg(estimate));
    QFile::setPermissions(estimate, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    writeLanguageBackground(outDir.filePath(QStringLiteral("Pictures/LanguageBackground.png")));
    writeTextPdf(outDir.filePath(QStringLiteral("Quadrelo_EULA.PDF")), QStringLiteral("QUADRELO — Licence agreement"),
                 readText(sample + QStringLiteral("/documents/eula.txt")));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("sample"), QStringLiteral("Folder of the text sources."), QStringLiteral("folder")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("The Data folder to write."), QStringLiteral("folder")});
    parser.process(app);
    if (!parser.isSet(QStringLiteral("sample")) || !parser.isSet(QStringLiteral("out"))) {
        std::fputs("usage: quadrelo_datagen --sample FOLDER --out FOLDER\n", stderr);
        return 2;
    }
    try {
        generate(parser.value(QStringLiteral("sample")), parser.value(QStringLiteral("out")));
    } catch (const DbError &e) {
        std::fprintf(stderr, "quadrelo_datagen: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
