/*
 * Builds the temporary program folder that tests run in, together with the SQL that fills its
 * databases. ProgramFolderFixture owns a QTemporaryDir, which is removed along with the fixture.
 * It lays out Data/Database inside it, creates the catalog, translations and estimate files with
 * their schema through Schema, and then runs whatever script was given for each.
 * sampleTranslationsSql and catalogFixtureSql generate their rows in loops, so every language and
 * every group follows one pattern.
 */
#include "support.h"

#include "data/modulodati.h"
#include "data/schema.h"

#include <QDir>
#include <QFile>

ProgramFolderFixture::ProgramFolderFixture()
{
    // The temporary folder starts empty; one mkpath call creates both Data and Data/Database, so
    // createDatabases can write there.
    QDir(m_dir.path()).mkpath(QStringLiteral("Data/Database"));
}

QString ProgramFolderFixture::path() const
{
    // QTemporaryDir::path has no trailing separator, so one is added and callers can append
    // relative names directly.
    return m_dir.path() + QLatin1Char('/');
}

QString ProgramFolderFixture::databaseFolder() const
{
    return path() + QStringLiteral("Data/Database/");
}

// The files are made in a fixed order: catalog, translations, estimate. A script runs only after
// its file has its schema, and an empty script is skipped, leaving that database with empty
// tables.
void ProgramFolderFixture::createDatabases(const QString &catalogSql, const QString &translationsSql, const QString &estimateSql)
{
    const struct {
        const char *file;
        Schema::Database kind;
        // This is a reference to the caller's argument; it stays valid because dbs lives only
        // within this call.
        const QString &sql;
    } dbs[] = {{"Zentrova.mdb", Schema::Database::Catalog, catalogSql},
               {"Translations.mdb", Schema::Database::Translations, translationsSql},
               {"ZEstimate.mdb", Schema::Database::Estimate, estimateSql}};
    for (const auto &db : dbs) {
        const QString file = databaseFolder() + QString::fromLatin1(db.file);
        Schema::createDatabase(file, db.kind);
        if (!db.sql.isEmpty())
            Schema::runScript(file, db.sql);
    }
}

// Parent folders of the relative path are created first, so a name such as sub/dir/file works in a
// fresh folder.
void ProgramFolderFixture::writeFile(const QString &relativePath, const QByteArray &content)
{
    const QString file = path() + relativePath;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(content);
}

// Five languages times 13 MainForm keys times a text row and a Hint row, plus 2 report keys per
// language, give 140 rows. For example, btnLinguaEN in FR yields 'btnLinguaEN FR' and 'hint
// btnLinguaEN FR'.
QString sampleTranslationsSql()
{
    QString sql;
    const QStringList languages = {QStringLiteral("IT"), QStringLiteral("EN"), QStringLiteral("FR"), QStringLiteral("DE"),
                                   QStringLiteral("ES")};
    for (const QString &lang : languages) {
        for (const QString &key :
             {QStringLiteral("ActionAddBarre"), QStringLiteral("MessaggioRicercaCodice"), QStringLiteral("GridProductsDBTableView1Listino"),
              QStringLiteral("GridProductsDBTableView1Codice"), QStringLiteral("btnLinguaIT"), QStringLiteral("btnLinguaEN"),
              QStringLiteral("btnLinguaFR"), QStringLiteral("btnLinguaDE"), QStringLiteral("btnLinguaES"), QStringLiteral("BarInserisci"),
              QStringLiteral("msgFileNotFound"), QStringLiteral("msgShellExecuteError"), QStringLiteral("msgCheckVrianteRameWarning")}) {
            sql += QStringLiteral("INSERT INTO Translations VALUES ('MainForm', '%1', '%2', '%1 %2');\n").arg(key, lang);
            sql += QStringLiteral("INSERT INTO Translations VALUES ('MainForm', '%1Hint', '%2', 'hint %1 %2');\n").arg(key, lang);
        }
        for (const QString &key : {QStringLiteral("mGranTotale"), QStringLiteral("VarianteRame")})
            sql += QStringLiteral("INSERT INTO Translations VALUES ('frxReportOfferta', '%1', '%2', '%1 %2');\n").arg(key, lang);
    }
    return sql;
}

// The fixed rows come first and the Gruppi rows are appended below. Group ZZZ of BR-X99 is never
// inserted, and MOR-12 gets no Listino row.
QString catalogFixtureSql()
{
    QString sql = QStringLiteral(R"(
INSERT INTO Ambiente VALUES (1, 'LP 2026'), (2, 'ZA'), (3, 'K27q');
INSERT INTO Famiglie VALUES ('BARRE', 'Barre', 'Busbars', 'Barres', 'Stromschienen', 'Barras');
INSERT INTO Famiglie VALUES ('ISOLATORI', 'Isolatori', 'Insulators', 'Isolateurs', 'Isolatoren', 'Aisladores');
INSERT INTO Famiglie VALUES ('MORSETTIERE', 'Morsettiere', 'Terminal blocks', 'Borniers', 'Klemmen', 'Bornas');
INSERT INTO Prodotti (Codice, Famiglia, Gruppo, Riferimento, Descrizione_IT, Descrizione_EN, Descrizione_DE, Package, Package_um,
  Picture, Drawing, DataSheet_IT, DataSheet_EN, Instructions, StatoProdotto, In_1BP_DT30)
VALUES ('BR-12X5', 'BARRE', 'BRF', 'R1', 'Barra 12x5', 'Bar 12x5', 'Schiene 12x5', 10, 'pz', 'P_BRF', 'D_BRF', 12, 'x', 'ISTR_BR', 1, 177);
INSERT INTO Prodotti (Codice, Famiglia, Gruppo, Descrizione_IT, Descrizione_EN, Package_um, StatoProdotto)
VALUES ('BR-20X5', 'BARRE', 'BRP', 'Barra 20x5', 'Bar 20x5', 'm', 2);
INSERT INTO Prodotti (Codice, Famiglia, Gruppo, Descrizione_EN) VALUES ('BR-X99', 'BARRE', 'ZZZ', 'Group missing');
INSERT INTO Prodotti (Codice, Famiglia, Gruppo, Descrizione_EN, M0, Height) VALUES ('ISO-M8-12', 'ISOLATORI', 'ISO', 'Insulator M8', 8, 30);
INSERT INTO Prodotti (Codice, Famiglia, Gruppo, Descrizione_EN) VALUES ('MOR-12', 'MORSETTIERE', 'MDN', 'Terminal block');
INSERT INTO Listino (Codice, ListinoA, ListinoZA) VALUES ('BR-12X5', 10.5, 1234.5);
INSERT INTO Listino (Codice, ListinoA, ListinoZA) VALUES ('BR-20X5', 20, 22);
INSERT INTO Listino (Codice, ListinoA, ListinoZA) VALUES ('ISO-M8-12', 3, 3);
)");
    const QStringList languages = {QStringLiteral("IT"), QStringLiteral("EN"), QStringLiteral("FR"), QStringLiteral("DE"),
                                   QStringLiteral("ES")};
    // Builds one Gruppi row: the picture is NULL when empty and quoted otherwise, followed by five
    // descriptions in languages order. BARRE, BRF, 1 with G_BARRE_BRF gives ('BARRE', 'BRF', 1,
    // 'G_BARRE_BRF', 'BRF IT', 'BRF EN', 'BRF FR', 'BRF DE', 'BRF ES').
    const auto group = [&](const QString &family, const QString &code, int order, const QString &picture) {
        QStringList names;
        for (const QString &l : languages)
            names << QStringLiteral("'%1 %2'").arg(code, l);
        // Each arg call replaces the lowest markers left: the first fills %1 and %2, the second
        // %3, and the third %4 and %5.
        sql += QStringLiteral("INSERT INTO Gruppi VALUES ('%1', '%2', %3, %4, %5);\n")
                   .arg(family, code)
                   .arg(order)
                   .arg(picture.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + picture + QLatin1Char('\''),
                        names.join(QStringLiteral(", ")));
    };
    // A single counter runs across families: BARRE groups get 1 to 6, ISOLATORI groups 7 to 10
    // with no pictures, and MDN 11.
    int order = 1;
    for (const char *g : {"BRF", "BRP", "PR1", "PRP", "BA2", "BAP"})
        group(QStringLiteral("BARRE"), QString::fromLatin1(g), order++, QStringLiteral("G_BARRE_") + QString::fromLatin1(g));
    for (const char *g : {"ISO", "CLB", "TMX", "CLR"})
        group(QStringLiteral("ISOLATORI"), QString::fromLatin1(g), order++, QString());
    group(QStringLiteral("MORSETTIERE"), QStringLiteral("MDN"), order++, QStringLiteral("G_MOR"));
    return sql;
}
