#include "support.h"

#include "data/schema.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>

ProgramFolderFixture::ProgramFolderFixture()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("Data/Database"));
}

QString ProgramFolderFixture::path() const { return m_dir.path() + QLatin1Char('/'); }

QString ProgramFolderFixture::databaseFolder() const { return path() + QStringLiteral("Data/Database/"); }

void ProgramFolderFixture::createDatabases(const QString &catalogSql, const QString &translationsSql,
                                           const QString &estimateSql)
{
    const struct {
        const char *file;
        Schema::Database kind;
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

void ProgramFolderFixture::writeFile(const QString &relativePath, const QByteArray &content)
{
    const QString file = path() + relativePath;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(content);
}

void whenModalShown(std::function<void()> f)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, f = std::move(f)] {
        if (!QApplication::activeModalWidget())
            return;
        timer->stop();
        timer->deleteLater();
        f();
    });
    timer->start();
}

QString sampleTranslationsSql()
{
    QString sql;
    const QStringList languages = {QStringLiteral("IT"), QStringLiteral("EN"), QStringLiteral("FR"),
                                   QStringLiteral("DE"), QStringLiteral("ES")};
    for (const QString &lang : languages) {
        for (const QString &key : {QStringLiteral("btnLinguaIT"), QStringLiteral("btnLinguaEN"), QStringLiteral("btnLinguaFR"),
                                   QStringLiteral("btnLinguaDE"), QStringLiteral("btnLinguaES"), QStringLiteral("BarInserisci"),
                                   QStringLiteral("msgFileNotFound"), QStringLiteral("msgShellExecuteError"),
                                   QStringLiteral("msgCheckVrianteRameWarning")}) {
            sql += QStringLiteral("INSERT INTO Translations VALUES ('MainForm', '%1', '%2', '%1 %2');\n").arg(key, lang);
            sql += QStringLiteral("INSERT INTO Translations VALUES ('MainForm', '%1Hint', '%2', 'hint %1 %2');\n").arg(key, lang);
        }
    }
    return sql;
}
