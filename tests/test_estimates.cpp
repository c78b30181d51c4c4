// Estimates kept as documents: save, open, refusals, details, the recent list.
#include "support.h"

#include "app/atomicfile.h"
#include "app/singleinstance.h"
#include "basket/basketstore.h"
#include "basket/estimatefile.h"
#include "data/modulodati.h"
#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Two lines that fill every column, the fillers, pictures and net price flag included.
const char *const EveryColumnSql = R"(
INSERT INTO Dettaglio VALUES (1, 'BARRE', 'Barre', 'BRF', 'Forate', 'BR-12X5', 'R1', 'Barra 12x5', 3, 2.5, 'm', 15.05, 13.2, 1,
  'br.png', 'br_d.png', 'a1', 'a2', 'a3', 'a4', 'a5', 1.5, 2.5, 3.5, 4.5, 5.5, 1, 0, 1, 0, 1);
INSERT INTO Dettaglio VALUES (2, 'MORSETTIERE', 'Morsettiere', 'MOR', NULL, 'MOR-12', NULL, 'Morsettiera', 1, NULL, NULL, NULL,
  NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
)";

// Each test gets a program folder whose basket holds the two EveryColumnSql lines, opened through
// a data module. reopen replaces the module, so later reads come from the files rather than from
// the earlier module's state.
class Estimates : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The third script fills the basket, and the first two are left empty.
        folder.createDatabases({}, {}, QString::fromLatin1(EveryColumnSql));
        reopen();
    }
    void reopen()
    {
        // The new module is built before the assignment releases the old one.
        dm = std::make_unique<TModuloDati>();
        dm->openDatabases(folder.databaseFolder());
        dm->activateTables();
    }
    QString basketFile() const { return folder.databaseFolder() + TModuloDati::estimateFileName(); }
    // Every stored value of every line, as text, NULL marked.
    QStringList rows() const
    {
        QStringList out;
        QSqlQuery q(dm->ZEstimate.database());
        q.exec(QStringLiteral("SELECT * FROM Dettaglio ORDER BY NumeroRiga"));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
    // Fixed details that mix text, a date, a number and text with a line break, so a round trip
    // covers each kind.
    Estimate::Details someDetails() const
    {
        return {QStringLiteral("Rossi Quadri srl"),
                QStringLiteral("Cabina MT/BT"),
                QStringLiteral("Q-2026-007"),
                QDate(2026, 12, 13),
                30,
                QStringLiteral("Consegna in 2 settimane\nImballo standard")};
    }

    ProgramFolderFixture folder;
    std::unique_ptr<TModuloDati> dm;
};

TEST_F(Estimates, SaveThenOpenGivesBackEveryColumnOfEveryLineAndEveryDetail)
{
    Estimate::writeDetails(*dm, someDetails());
    const QStringList before = rows();
    ASSERT_EQ(before.size(), 2);
    // Confirms that the seed put values into the late columns before anything is saved.
    ASSERT_TRUE(before[0].contains(QStringLiteral("13.2|1|br.png|br_d.png|a1")));
    const QString file = folder.path() + QStringLiteral("rossi.qest");
    QString error;
    ASSERT_EQ(Estimate::save(*dm, file, &error), Estimate::Problem::None) << error.toStdString();
    EXPECT_EQ(Estimate::check(file), Estimate::Problem::None);
    // A successful save leaves no temporary file beside the target.
    EXPECT_FALSE(QFile::exists(AtomicFile::temporaryPathFor(file)));
    // The basket's fingerprint at save time is compared again after the open.
    const QByteArray saved = Estimate::fingerprint(*dm);

    // A fresh estimate template is created so that startNew can empty the basket.
    Schema::createDatabase(folder.databaseFolder() + TModuloDati::estimateTemplateFileName(), Schema::Database::Estimate);
    ASSERT_EQ(Basket::startNew(*dm, folder.databaseFolder() + TModuloDati::estimateTemplateFileName(), basketFile()),
              Basket::NewEstimate::Done);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(Estimate::readDetails(*dm).isEmpty()) << "a new estimate has no details";

    ASSERT_EQ(Estimate::open(*dm, file, basketFile()), Estimate::Problem::None);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(Estimate::readDetails(*dm), someDetails());
    EXPECT_EQ(Estimate::fingerprint(*dm), saved) << "the opened basket is the saved one";
    // Reopening the module reads the basket back from disk.
    reopen();
    EXPECT_EQ(rows(), before) << "in the basket file itself, not only in memory";
}

// Each broken copy of a good save must be refused with its own Problem, and the basket must stay
// as it was.
TEST_F(Estimates, FilesThatAreNotWholeEstimatesOfOursAreRefusedAndTheBasketStays)
{
    Estimate::writeDetails(*dm, someDetails());
    const QStringList before = rows();
    const QString good = folder.path() + QStringLiteral("good.qest");
    ASSERT_EQ(Estimate::save(*dm, good), Estimate::Problem::None);

    // Copies the good file and runs one statement on the copy through a connection named after the
    // file. The connection is closed and its handle dropped before removeDatabase, which Qt
    // requires when no handle to the connection remains.
    const auto copyWith = [&](const QString &name, const QString &sql) {
        const QString f = folder.path() + name;
        QFile::copy(good, f);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(f);
        db.open();
        QSqlQuery(db).exec(sql);
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return f;
    };
    const QString newer =
        copyWith(QStringLiteral("newer.qest"), QStringLiteral("UPDATE EstimateDetails SET Value='99' WHERE Key='Version'"));
    const QString noDetails = copyWith(QStringLiteral("nodetails.qest"), QStringLiteral("DROP TABLE EstimateDetails"));
    // Dropping one Dettaglio column leaves a database that is not a whole estimate.
    const QString noColumns = copyWith(QStringLiteral("nocolumns.qest"), QStringLiteral("ALTER TABLE Dettaglio DROP COLUMN Prezzo"));
    folder.writeFile(QStringLiteral("text.qest"), "Rossi, 3 bars\n");
    // The middle of the file overwritten: SQLite's own check finds it.
    QFile::copy(good, folder.path() + QStringLiteral("damaged.qest"));
    {
        QFile f(folder.path() + QStringLiteral("damaged.qest"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        // Overwrites from the middle of the file to 100 bytes before its end, leaving the start
        // intact so the file still opens. For a 20000-byte file, 9900 bytes are written from
        // offset 10000.
        f.seek(size / 2);
        f.write(QByteArray(int(size / 2 - 100), '\xA5'));
    }

    const std::pair<QString, Estimate::Problem> cases[] = {
        {folder.path() + QStringLiteral("absent.qest"), Estimate::Problem::Missing},
        {folder.path() + QStringLiteral("text.qest"), Estimate::Problem::NotAnEstimate},
        {folder.path() + QStringLiteral("damaged.qest"), Estimate::Problem::Damaged},
        {noColumns, Estimate::Problem::NotAnEstimate},
        {noDetails, Estimate::Problem::NotAnEstimate},
        {newer, Estimate::Problem::Newer},
    };
    // deleteLine returns the number of lines left, here 1 of 2. The basket now differs from the
    // saved file, so an open that replaced it despite refusing would show.
    ASSERT_EQ(Basket::deleteLine(*dm, 2), 1);
    const QStringList current = rows();
    for (const auto &[file, problem] : cases) {
        EXPECT_EQ(Estimate::open(*dm, file, basketFile()), problem) << file.toStdString();
        EXPECT_EQ(rows(), current) << file.toStdString();
    }
    // Confirms that the basket compared in the loop really was the changed one.
    EXPECT_NE(current, before);
}

TEST_F(Estimates, ASaveThatCannotBeWrittenSaysWhereAndLeavesNothingBehind)
{
    const QString missingFolder = folder.path() + QStringLiteral("gone/x.qest");
    QString error;
    // A save into a folder that does not exist fails, names the path and leaves no temporary file.
    EXPECT_EQ(Estimate::save(*dm, missingFolder, &error), Estimate::Problem::WriteFailed);
    EXPECT_TRUE(error.contains(missingFolder)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(AtomicFile::temporaryPathFor(missingFolder)));

    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const QString readOnly = folder.path() + QStringLiteral("ro");
    QDir().mkpath(readOnly);
    // The folder can be read and searched but not written, so neither the file nor its temporary
    // can be created in it.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    error.clear();
    EXPECT_EQ(Estimate::save(*dm, readOnly + QStringLiteral("/x.qest"), &error), Estimate::Problem::WriteFailed);
    EXPECT_TRUE(error.contains(readOnly)) << error.toStdString();
    // Hidden files are included so that a leftover dotfile temporary would be seen.
    EXPECT_TRUE(QDir(readOnly).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // Write permission is given back so the temporary folder can be removed afterwards.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(EstimateReferences, TheNextOneCountsOnFromTheLast)
{
    // The last run of digits is incremented and keeps its width, widening on overflow, so
    // Q-2026-099 becomes Q-2026-100. Surrounding spaces are dropped, empty input gives 1, and text
    // without digits gains -1.
    const std::pair<const char *, const char *> cases[] = {
        {"", "1"}, {"7", "8"}, {"Q-2026-007", "Q-2026-008"}, {"Q-2026-099", "Q-2026-100"}, {"  12 ", "13"}, {"Offerta", "Offerta-1"},
    };
    for (const auto &[last, next] : cases)
        EXPECT_EQ(Estimate::nextReference(QString::fromUtf8(last)), QString::fromUtf8(next)) << last;
}

TEST(RecentEstimates, NewestFirstOnceEachAtMostEight)
{
    ProgramFolderFixture folder;
    const QString ini = folder.settingsFile();
    // After ten files the list keeps the newest eight, 10 down to 3. Remembering 5 again moves it
    // to the front without a duplicate: 5, 10, 9, 8, 7, 6, 4, 3.
    for (int i = 1; i <= 10; ++i)
        Estimate::rememberRecent(ini, QStringLiteral("/e/%1.qest").arg(i));
    Estimate::rememberRecent(ini, QStringLiteral("/e/5.qest"));
    QStringList expected{QStringLiteral("/e/5.qest")};
    for (int i = 10; i >= 3; --i)
        if (i != 5)
            expected << QStringLiteral("/e/%1.qest").arg(i);
    EXPECT_EQ(Estimate::recentFiles(ini), expected);
    // Forgetting one entry removes only that entry and keeps the order of the rest.
    Estimate::forgetRecent(ini, QStringLiteral("/e/9.qest"));
    expected.removeAll(QStringLiteral("/e/9.qest"));
    EXPECT_EQ(Estimate::recentFiles(ini), expected);
}

// Killed at any moment of a save or an open, the basket and the estimate file are each as before
// or as after, and nobody is locked out.
TEST(EstimatesKilled, SaveAndOpenLeaveWholeFilesWhateverTheMoment)
{
    ProgramFolderFixture folder;
    // A basket of 1000 lines makes each save long enough to be killed partway through.
    folder.createDatabases(QStringLiteral(R"(
INSERT INTO Famiglie (Famiglia, DesFamiglia_IT) VALUES ('BARRE', 'Barre');
)"),
                           {}, QStringLiteral(R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO Dettaglio (NumeroRiga, Codice, Descrizione, Qta, Listino) SELECT i, 'P' || i, 'it', 1, i FROM n;
)"));
    const QString a = folder.path() + QStringLiteral("a.qest"), b = folder.path() + QStringLiteral("b.qest"),
                  target = folder.path() + QStringLiteral("target.qest");
    {
        TModuloDati dm;
        dm.openDatabases(folder.databaseFolder());
        dm.activateTables();
        ASSERT_EQ(Estimate::save(dm, a), Estimate::Problem::None);
        ASSERT_EQ(Basket::deleteLine(dm, 1000), 999);
        ASSERT_EQ(Estimate::save(dm, b), Estimate::Problem::None);
    }
    // Counts the Dettaglio rows through a throwaway connection, giving -1 when the file cannot be
    // opened or queried.
    const auto lines = [](const QString &file) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        db.setDatabaseName(file);
        int n = -1;
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM Dettaglio")) && q.next())
                n = q.value(0).toInt();
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("count"));
        return n;
    };
    const QString basket = folder.databaseFolder() + TModuloDati::estimateFileName();
    for (int run = 0; run < 12; ++run) {
        QProcess writer;
        // The stress writer is given the data folder, the estimates mode and the three files, and
        // it works on the same basket.
        writer.start(QStringLiteral(QUADRELO_BASKET_STRESS), {folder.databaseFolder(), QStringLiteral("estimates"), a, b, target});
        // Waiting for its first output ensures the writer is running before the delay begins.
        ASSERT_TRUE(writer.waitForReadyRead(20000)) << "the writer did not start";
        // The expression binds as (37 * run) % 300, so the kill delays are 20, 57, 94 ms and so
        // on, wrapping after run 8.
        QThread::msleep(20 + 37 * run % 300);
        writer.kill();
        writer.waitForFinished();
        // Opened as the program opens it: a write cut short is rolled back first.
        EXPECT_TRUE(lines(basket) == 1000 || lines(basket) == 999) << "after run " << run << ": " << lines(basket);
        // After every kill, inspectFile must find the basket sound.
        EXPECT_EQ(Basket::inspectFile(basket), Basket::FileState::Sound) << "after run " << run;
        // The target may not exist yet if the kill came before the first save into it finished.
        if (QFile::exists(target)) {
            EXPECT_EQ(Estimate::check(target), Estimate::Problem::None) << "after run " << run;
            EXPECT_TRUE(lines(target) == 1000 || lines(target) == 999) << "after run " << run;
        }
        // A fresh guard can be acquired, so the killed writer left no lock held.
        EXPECT_TRUE(BasketGuard(folder.databaseFolder(), BasketGuard::Role::Command).acquired()) << "after run " << run;
    }
}

} // namespace
