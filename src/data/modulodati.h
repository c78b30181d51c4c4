#pragma once

#include "data/connection.h"
#include "data/dataset.h"

#include <QObject>

// Which data set a grid shows; the grid follows it through the data set's signals.
struct DataSource {
    DataSet *dataSet = nullptr;
};

// The data module: the three connections and every shared table and query object.
class TModuloDati : public QObject {
    Q_OBJECT
public:
    explicit TModuloDati(QObject *parent = nullptr);
    ~TModuloDati() override;

    // The order matters: start-up and shutdown walk the tables in it.
    Connection Zentrova{QStringLiteral("Zentrova")};
    Connection ZEstimate{QStringLiteral("ZEstimate")};
    Table *tblProdotti;
    Table *tblDettaglio;
    Query *qryProdotti;
    Table *tblTranslations;
    Connection Translations{QStringLiteral("Translations")};
    DataSource dsProdotti;
    DataSource dsDettaglio;
    Query *qryDettaglio;
    Query *qryGenerica1;
    Table *tblPortabarre;
    Table *tblAmbiente;

    static QString catalogFileName() { return QStringLiteral("Zentrova.mdb"); }
    static QString translationsFileName() { return QStringLiteral("Translations.mdb"); }
    static QString estimateFileName() { return QStringLiteral("ZEstimate.mdb"); }
    static QString estimateTemplateFileName() { return QStringLiteral("ZEstimate.mod"); }

    // Closes, points at the file and opens one connection.
    static void openConnection(Connection &connection, const QString &path);
    // Opens catalog, translations and estimate from the folder, in that order.
    void openDatabases(const QString &databaseFolder);
    // The same, each database on its own with its tables: a file that cannot be opened, or whose
    // tables cannot be read, is closed again and its error returned, and the others open as usual.
    std::vector<DbError> openEachDatabase(const QString &databaseFolder, const QString &estimateFile = QString());
    void activateTables();
    // Activates the tables whose database is open, leaving the others as they are.
    void activateOpenTables();
    void deactivateTables();
    // Puts the database held in the file out of use: its tables, queries and connection close.
    void putOutOfUse(const QString &file);
    // Deactivates the tables, then closes catalog, translations and estimate.
    void closeAll();

    QList<Table *> tables() const;
};
