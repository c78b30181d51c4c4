/*
 * Creates the program's tables and queries, each bound to one of the connections Zentrova,
 * Translations or ZEstimate, and opens and closes them as a group. openDatabases stops at the
 * first connection that throws. openEachDatabase collects each failure, goes on with the rest, and
 * leaves a failed database closed with its tables. The helpers walk tables() to match tables to
 * connections; queries are handled apart.
 */
#include "data/modulodati.h"

#include <QDir>

TModuloDati::TModuloDati(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ModuloDati"));
    tblProdotti = new Table(QStringLiteral("tblProdotti"), &Zentrova, QStringLiteral("Prodotti"), this);
    tblDettaglio = new Table(QStringLiteral("tblDettaglio"), &ZEstimate, QStringLiteral("Dettaglio"), this);
    qryProdotti = new Query(QStringLiteral("qryProdotti"), &Zentrova, this);
    tblTranslations = new Table(QStringLiteral("tblTranslations"), &Translations, QStringLiteral("Translations"), this);
    // dsProdotti is fed from the query rather than from the Prodotti table, while dsDettaglio uses
    // its table directly.
    dsProdotti.dataSet = qryProdotti;
    dsDettaglio.dataSet = tblDettaglio;
    qryDettaglio = new Query(QStringLiteral("qryDettaglio"), &ZEstimate, this);
    qryGenerica1 = new Query(QStringLiteral("qryGenerica1"), &Zentrova, this);
    tblPortabarre = new Table(QStringLiteral("tblPortabarre"), &Zentrova, QStringLiteral("Portabarre"), this);
    tblAmbiente = new Table(QStringLiteral("tblAmbiente"), &Zentrova, QStringLiteral("Ambiente"), this);
}

TModuloDati::~TModuloDati()
{
    // Data sets hold no engine statements between uses, so closing the connections is enough.
    Zentrova.close();
    Translations.close();
    ZEstimate.close();
}

// Only tables are listed, so callers must close the queries on a connection themselves.
QList<Table *> TModuloDati::tables() const
{
    return {tblProdotti, tblDettaglio, tblTranslations, tblPortabarre, tblAmbiente};
}

void TModuloDati::openConnection(Connection &connection, const QString &path)
{
    // Closing first lets a connection be reopened on another file.
    connection.close();
    connection.setFileName(path);
    connection.open();
}

void TModuloDati::openDatabases(const QString &databaseFolder)
{
    const QDir dir(databaseFolder);
    openConnection(Zentrova, dir.filePath(catalogFileName()));
    openConnection(Translations, dir.filePath(translationsFileName()));
    openConnection(ZEstimate, dir.filePath(estimateFileName()));
}

std::vector<DbError> TModuloDati::openEachDatabase(const QString &databaseFolder, const QString &estimateFile)
{
    const QDir dir(databaseFolder);
    std::vector<DbError> failures;
    for (auto [connection, file] :
         {std::pair{&Zentrova, dir.filePath(catalogFileName())}, std::pair{&Translations, dir.filePath(translationsFileName())},
          std::pair{&ZEstimate, estimateFile.isEmpty() ? dir.filePath(estimateFileName()) : estimateFile}}) {
        try {
            openConnection(*connection, file);
        } catch (const DbError &e) {
            // Closed after the failed open, so the isOpen check below skips this database's
            // tables.
            connection->close();
            failures.push_back(e);
        }
    }
    for (Table *table : tables()) {
        Connection *connection = table->connection();
        if (!connection->isOpen())
            continue;
        try {
            table->open();
        } catch (const DbError &e) {
            // A database whose tables cannot be read is put out of use as a whole.
            for (Table *t : tables())
                if (t->connection() == connection)
                    t->close();
            // Closing the connection makes the isOpen check skip this database's remaining tables.
            connection->close();
            failures.push_back(e);
        }
    }
    return failures;
}

void TModuloDati::activateTables()
{
    // Unlike activateOpenTables, this opens every table whatever the state of its connection.
    for (Table *t : tables())
        t->open();
}

void TModuloDati::activateOpenTables()
{
    for (Table *t : tables())
        if (t->connection()->isOpen())
            t->open();
}

void TModuloDati::deactivateTables()
{
    for (Table *t : tables())
        if (t->isActive())
            t->close();
}

void TModuloDati::putOutOfUse(const QString &file)
{
    for (Connection *connection : {&Zentrova, &Translations, &ZEstimate}) {
        // Paths are compared as exact strings, and every connection on that file is put out of
        // use.
        if (connection->fileName() != file)
            continue;
        for (Table *t : tables())
            if (t->connection() == connection)
                t->close();
        for (Query *q : {qryProdotti, qryDettaglio, qryGenerica1})
            if (q->connection() == connection)
                q->close();
        connection->close();
    }
}

void TModuloDati::closeAll()
{
    // Tables are closed before the connections they read from; queries are closed whether active
    // or not.
    deactivateTables();
    for (Query *q : {qryProdotti, qryDettaglio, qryGenerica1})
        q->close();
    Zentrova.close();
    Translations.close();
    ZEstimate.close();
}
