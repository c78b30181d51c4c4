/*
 * Runs the quadrelo-cli executable as a child process against a fixture program folder and checks
 * its exit status, stdout and stderr, often comparing them with the GUI window driven in the same
 * test or with the library functions both share. CommandLine::SetUp writes the sizing catalog with
 * prices, an Italian warning text and an ini choosing English. cli() starts the program with
 * QUADRELO_HOME pointing there, a private runtime folder, no display variables and any
 * extraEnvironment entries, and returns a CliRun. The cases check status 0 for success, 2 for bad
 * input and 3 for data, lock or output failures. CommandLineSpans swaps in the spans fixture for
 * supports, insulators and blocks.
 */
#include "sizing_fixture.h"
#include "spans_fixture.h"
#include "uisupport.h"

#include "app/singleinstance.h"
#include "calc/calculators.h"
#include "data/modulodati.h"
#include "data/schema.h"
#include "sizing/rules.h"
#include "sizing/spans.h"
#include "ui/common/spinfield.h"
#include "ui/mainwindow/formmain.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The sizing catalog with prices, a description that needs quoting and one text in Italian.
QString cliCatalogSql()
{
    // ListinoA and ListinoC differ so a test can tell which variant priced a row: BRP-20X5 costs
    // 10.5 in A and 12.25 in C.
    return sizingFixtureSql() + QStringLiteral(R"(
INSERT INTO Listino (Codice, ListinoA, ListinoC) VALUES ('BRP-20X5', 10.5, 12.25), ('BRP-40X5', 20, 24);
UPDATE Prodotti SET Descrizione_EN = 'Bar, "flat" 20x5', Descrizione_IT = 'Barra 20x5' WHERE Codice = 'BRP-20X5';
)");
}

// SetUp stores this as the Italian text of the delta-T warning, and a test compares it with the
// whole of stderr.
const QString ItalianDeltaT = QStringLiteral("ΔT fuori campo");

// One finished run: status is the exit code, or -1 if the process did not exit normally.
struct CliRun {
    int status = -1;
    QByteArray out;
    QString err;
    // Output that is not a JSON object gives an empty object, so lookups on it come back empty.
    QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
    QStringList column(const char *list, const char *name) const { return column(QString::fromLatin1(list), QString::fromLatin1(name)); }
    // Reads one field from each object of the array named list, through QVariant, so numbers
    // compare as text: a quantity of 4 reads "4" and a price of 12.25 reads "12.25"; a missing
    // array gives an empty list.
    QStringList column(const QString &list, const QString &name) const
    {
        QStringList values;
        for (const QJsonValue &row : json().value(list).toArray())
            values << row.toObject().value(name).toVariant().toString();
        return values;
    }
};

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The second script fills the translations database.
        folder.createDatabases(
            cliCatalogSql(),
            QStringLiteral("INSERT INTO Translations VALUES ('MainForm', 'msgDeltaTWarning', 'IT', '%1');").arg(ItalianDeltaT));
        // The ini fixes English as the program's language, so commands without --lang write
        // English.
        folder.writeFile(QStringLiteral("Quadrelo.ini"), "[Setup]\nISOLanguageCode=EN\n");
    }

    // Each call starts from the system environment, points the program at the fixture folder and a
    // private runtime folder, and removes the display variables so the child runs with no display.
    CliRun cli(const QStringList &arguments)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUADRELO_HOME"), folder.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        for (const char *display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(display));
        // Applied last, so a test's entries override the values set above, as the lock test does
        // with XDG_RUNTIME_DIR.
        for (const QString &key : extraEnvironment.keys())
            env.insert(key, extraEnvironment.value(key));
        p.setProcessEnvironment(env);
        p.start(program, arguments);
        // A run that outlasts 60 seconds fails the check, but its output is still collected.
        EXPECT_TRUE(p.waitForFinished(60000)) << arguments.join(QLatin1Char(' ')).toStdString();
        CliRun r;
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    // Splits on spaces and drops empty parts, so an argument containing a space needs the
    // QStringList overload.
    CliRun cli(const QString &line) { return cli(line.split(QLatin1Char(' '), Qt::SkipEmptyParts)); }
    CliRun cli(const char *line) { return cli(QString::fromUtf8(line)); }

    ProgramFolderFixture folder;
    QTemporaryDir runtime;
    QProcessEnvironment extraEnvironment;
    // Replaceable so a test can run a copy of the program from another folder.
    QString program = QStringLiteral(QUADRELO_CLI);
};

TEST_F(CommandLine, ListsFamiliesProductsAndSearchesWithPricesOfTheVariant)
{
    // families lists each family code with its description in the ini's language.
    CliRun r = cli("families --json");
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.column("rows", "Famiglia"), (texts({"BARRE", "BARREFLEX", "GIUNTI"})));
    EXPECT_EQ(r.column("rows", "DesFamiglia").first(), QStringLiteral("Busbars"));

    // --variant c selects price list C: each row carries that price as Prezzo and no ListinoA
    // column.
    r = cli("--variant c products --family BARRE --json");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonArray rows = r.json().value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 5);
    for (const QJsonValue &row : rows) {
        const QJsonObject o = row.toObject();
        EXPECT_TRUE(o.contains(QStringLiteral("Codice")) && o.contains(QStringLiteral("Gruppo")));
        EXPECT_FALSE(o.contains(QStringLiteral("ListinoA"))) << "only the price of the variant in force";
        if (o.value(QStringLiteral("Codice")) == QStringLiteral("BRP-20X5")) {
            EXPECT_EQ(o.value(QStringLiteral("Prezzo")).toDouble(), 12.25);
            // Numeric fields stay JSON numbers rather than becoming texts.
            EXPECT_TRUE(o.value(QStringLiteral("Width")).isDouble()) << "numbers stay numbers";
        } else if (o.value(QStringLiteral("Codice")) == QStringLiteral("PR1-60X10")) {
            EXPECT_TRUE(o.value(QStringLiteral("Prezzo")).isNull());
        }
    }

    // The text table uses Italian descriptions and Italian decimals; with no --variant the stored
    // variant A applies, so 10.5 appears as 10,50.
    r = cli("search 20X --lang it");
    EXPECT_EQ(r.status, 0);
    const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    // This translations file has no grid captions: the columns keep their names.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Codice"))) << lines[0].toStdString();
    EXPECT_TRUE(r.out.contains("Barra 20x5")) << "descriptions in the chosen language";
    EXPECT_TRUE(r.out.contains("10,50")) << "the stored variant A, as Italian writes it";

    r = cli("search NOTHING");
    // No match still exits 0; the notice goes to stderr as its message key, since no translation
    // for it is stored.
    EXPECT_EQ(r.status, 0) << "an empty result is no error";
    EXPECT_TRUE(r.err.contains(QStringLiteral("MessaggioRicercaCodice")));
}

// The JSON working block must give the reference temperature and the busbarK and busbarFactor
// values for the inputs.
TEST_F(CommandLine, SizeBusbarsListsTheRowsOfTheWindowsPage)
{
    const CliRun r = cli("size busbars --type BRP --thickness 5 --bars 1 --ip IP54 --in 500 --json");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject working = r.json().value(QStringLiteral("working")).toObject();
    EXPECT_EQ(working.value(QStringLiteral("reference")).toInt(), 30);
    EXPECT_DOUBLE_EQ(working.value(QStringLiteral("k")).toDouble(), Sizing::busbarK(45, 40));
    EXPECT_DOUBLE_EQ(working.value(QStringLiteral("f")).toDouble(), Sizing::busbarFactor(45, 40));

    // The same inputs are entered in the GUI's busbar page, so the command's rows can be compared
    // with the window's query.
    Program p(folder.path());
    ASSERT_TRUE(p.main->startUp());
    TFormMain &w = *p.main;
    named<QAction>(w, "ActionAddBarre")->trigger();
    // setCurrentIndex alone does not emit activated, which only user interaction fires, so the
    // signal is emitted by hand.
    const auto choose = [&](const char *name, int item) {
        QComboBox *list = w.findChild<QComboBox *>(QLatin1String(name));
        list->setCurrentIndex(item);
        emit list->activated(item);
    };
    choose("cbBarre_TipoBarra", 1);
    choose("cbBarre_Spessore", 0);
    choose("cbBarre_NumBarreFase", 0);
    choose("cbBarre_IP", 1);
    SpinField *current = w.findChild<SpinField *>(QStringLiteral("edtBarre_In"));
    // Focus and selection make the typed digits replace the field's contents.
    current->setFocus();
    current->selectAll();
    QTest::keyClicks(current, QStringLiteral("500"));

    const Query &shown = *w.dataModule().qryProdotti;
    const QJsonArray rows = r.json().value(QStringLiteral("rows")).toArray();
    // Same row count, then the same code and rating at each position, so order must match too.
    ASSERT_EQ(rows.size(), shown.recordCount());
    ASSERT_GT(rows.size(), 0);
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows[i].toObject();
        EXPECT_EQ(row.value(QStringLiteral("Codice")).toString(), shown.value(i, QStringLiteral("Codice")).toString());
        EXPECT_EQ(row.value(QStringLiteral("InomDeltaT")).toDouble(), shown.value(i, QStringLiteral("InomDeltaT")).toDouble());
    }
}

// Each bad input must exit with its status and one stderr line naming the accepted values or the
// missing option.
TEST_F(CommandLine, SizingChecksEveryValueAndWarnsInTheChosenLanguage)
{
    const struct {
        const char *line;
        int status;
        const char *err; // a part of the one line on stderr
    } cases[] = {
        {"size busbars --type XYZ", 2, "BRF, BRP, PR1, PRP, BA2, BAP"},
        {"size busbars --type BRP --thickness 7", 2, "5, 12.5"},
        {"size busbars --thickness 5", 2, "--type"},
        {"size busbars --type BRP --thickness 5 --bars 5", 2, "1, 2, 3, 4"},
        {"size busbars --type PR1 --thickness 10 --bars 5", 2, "5 bars per phase"},
        {"size busbars --ta 60", 2, "0 to 55"},
        {"size flexible --width 21", 2, "20, 24"},
        {"size joints --length 330 --width 32 --section 95", 2, "95 mm²"},
        {"size joints --length 330 --width 40 --section 240", 3, "240 mm² at ΔT 50"},
        {"size joints --length 330 --width 32 --section 120 --joints 4", 2, "1, 2, 3"},
        {"size pillars", 2, "size busbars, size flexible"},
        {"size busbars --colour red", 2, "--colour"},
        {"size busbars --type", 2, "--type"},
        {"--lang XX families", 2, "IT, EN, FR, DE, ES"},
        {"--variant Q9 families", 2, "ZA"},
        {"", 2, "Usage"},
    };
    for (const auto &c : cases) {
        const CliRun r = cli(c.line);
        EXPECT_EQ(r.status, c.status) << c.line << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << c.line << ": " << r.err.toStdString();
        // Only failures with a command line are held to a single stderr line; the empty line
        // prints the usage, which spans several lines.
        if (c.status != 0 && *c.line) {
            EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << c.line;
        }
    }

    // With these temperatures the warning is printed in Italian and the run still succeeds;
    // without a rated current the rows are the family's plain list and no working block is
    // written.
    CliRun r = cli("size busbars --type BRP --thickness 5 --bars 1 --ta 46 --te 50 --lang IT --json");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.trimmed(), ItalianDeltaT);
    EXPECT_EQ(r.column("rows", "Codice").size(), 5) << "incomplete inputs: the family's plain list, as the window";
    EXPECT_FALSE(r.json().contains(QStringLiteral("working")));

    r = cli("size joints --length 330 --width 32 --section 120 --json");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.column("rows", "Codice"), QStringList{QStringLiteral("JL1-120-330")});
    // The joints working reports kappa, here exactly 1.
    EXPECT_EQ(r.json().value(QStringLiteral("working")).toObject().value(QStringLiteral("kappa")).toDouble(), 1);

    r = cli("size flexible --width 20 --bars 2 --json");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.json().value(QStringLiteral("working")).toObject().value(QStringLiteral("m")).toDouble(), 1.8);

    // Help at any depth exits 0 and writes the usage to stdout.
    for (const char *help : {"--help", "size --help", "size busbars --help", "basket add --help"}) {
        r = cli(help);
        EXPECT_EQ(r.status, 0) << help;
        EXPECT_TRUE(r.out.startsWith("Usage: quadrelo-cli")) << help;
    }
}

// Each calculator's JSON output must equal the library function's result exactly, so nothing is
// rounded on the way out.
TEST_F(CommandLine, CalculatorsGiveTheDialogsOutputsUnrounded)
{
    using namespace Calculators;
    CliRun r = cli("calc peak --icc 20 --json");
    EXPECT_EQ(r.json().value(QStringLiteral("Icc3p")).toDouble(), CalcIcc3p(20));
    r = cli("calc current --s 100 --u 400 --json");
    EXPECT_EQ(r.json().value(QStringLiteral("In3")).toDouble(), CalcIn3(100, 400));
    EXPECT_EQ(r.json().value(QStringLiteral("In")).toDouble(), CalcIn(100, 400));
    r = cli("calc transformer --type resin --sn 630 --parallel 2 --json");
    // A resin transformer of 630 with 2 in parallel gives In3 1820 and Ucc 6.
    EXPECT_EQ(r.json().value(QStringLiteral("In3")).toDouble(), 1820);
    EXPECT_EQ(r.json().value(QStringLiteral("Ucc")).toDouble(), 6);
    r = cli("calc section --icw 10 --t 1 --json");
    EXPECT_EQ(r.json().value(QStringLiteral("SezioneBarra")).toDouble(), *sectionOutputs(10, 1).rigid);
    r = cli("calc generator --u 400 --s 500 --x 10 --json");
    EXPECT_EQ(r.json().value(QStringLiteral("Icc3")).toDouble(), *generatorOutputs(400, 1, 500, 10).icc3);

    // A calculator missing its input still exits 0 and writes a null output.
    r = cli("calc peak --json");
    EXPECT_EQ(r.status, 0) << "incomplete inputs leave the output empty";
    EXPECT_TRUE(r.json().value(QStringLiteral("Icc3p")).isNull());
    r = cli("calc generator --u 400 --s 500 --x 25");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("from 10 to 20")));
    r = cli("calc transformer --sn 700");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("630, 800")));
    r = cli("calc peak --icc 20");
    // Without --json the output is a table: the name, two spaces, then the value.
    EXPECT_TRUE(r.out.startsWith("Icc3p  ")) << "a readable table by default";
}

TEST_F(CommandLine, BasketCommandsWriteAsTheWindowAndWaitForNoWindow)
{
    // Adding the same code in another case merges into one line: quantities 1 and 3 make 4.
    EXPECT_EQ(cli("basket add BRP-20X5").status, 0);
    EXPECT_EQ(cli("basket add brp-20x5 --qty 3").status, 0) << "the same line, without regard to case";
    EXPECT_EQ(cli("basket add BRP-40X5 --lang IT").status, 0);
    // An unknown code exits 2 and names the code.
    CliRun r = cli("basket add NOPE");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("NOPE")));

    r = cli("basket list --json");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.column("lines", "Codice"), (texts({"BRP-20X5", "BRP-40X5"})));
    EXPECT_EQ(r.column("lines", "Qta"), (texts({"4", "1"})));
    // NumeroRiga numbers lines from 1 in the order added.
    EXPECT_EQ(r.column("lines", "NumeroRiga"), (texts({"1", "2"})));

    // While the window holds the lock, writes are refused and reads go on.
    {
        // Holding the Window role guard in this test process stands for an open window.
        const BasketGuard window(folder.databaseFolder(), BasketGuard::Role::Window);
        ASSERT_TRUE(window.acquired());
        r = cli("basket empty");
        EXPECT_EQ(r.status, 3);
        EXPECT_TRUE(r.err.contains(QStringLiteral("window")));
        EXPECT_EQ(cli("basket list --json").column("lines", "Codice").size(), 2);
        // Changing the variant counts as a write and is refused too.
        EXPECT_EQ(cli("variant C").status, 3);
    }

    r = cli("variant C --json");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.json().value(QStringLiteral("variant")).toString(), QStringLiteral("C"));
    EXPECT_EQ(cli("variant --json").json().value(QStringLiteral("variant")).toString(), QStringLiteral("C"));
    // After switching to variant C the stored lines take ListinoC prices: 12.25 and 24.
    EXPECT_EQ(cli("basket list --json").column("lines", "Listino"), (texts({"12.25", "24"}))) << "re-priced";

    const QString csv = folder.path() + QStringLiteral("out.csv");
    r = cli(QStringList{QStringLiteral("export"), QStringLiteral("--report"), QStringLiteral("quotation"), QStringLiteral("--format"),
                        QStringLiteral("csv"), QStringLiteral("-o"), csv});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // CSV lines end in CRLF; the description with a comma and quotes is quoted, its inner quotes
    // doubled.
    EXPECT_TRUE(text.startsWith(QStringLiteral("NumeroRiga,Codice,Riferimento,Descrizione,Qta,Package,Listino,Totale\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("1,BRP-20X5,,\"Bar, \"\"flat\"\" 20x5\",4,4,12.25,49\r\n"))) << text.toStdString();
    // The totals are 4 × 12.25 = 49 and 1 × 24 = 24, and the grand total line ends with 73.
    EXPECT_TRUE(text.endsWith(QStringLiteral(",73\r\n"))) << "the grand total closes the quotation: " << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 4) << "the header, two lines and the total";
    // Another language: its descriptions too, and the stored basket keeps its own.
    ASSERT_EQ(cli(QStringList{QStringLiteral("export"), QStringLiteral("--lang"), QStringLiteral("IT"), QStringLiteral("--report"),
                              QStringLiteral("quotation"), QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("-o"), csv})
                  .status,
              0);
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The Italian export writes the Italian description, while the basket list keeps the English
    // one stored with the line.
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("1,BRP-20X5,,Barra 20x5,4,4,12.25,49\r\n")));
    EXPECT_TRUE(cli("basket list --json").column("lines", "Descrizione").contains(QStringLiteral("Bar, \"flat\" 20x5")));
    // status 0 is false, so EXPECT_FALSE checks that the materials export succeeded.
    EXPECT_FALSE(cli(QStringList{QStringLiteral("export"), QStringLiteral("--report"), QStringLiteral("materials"),
                                 QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("-o"), csv})
                     .status);
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Listino")) << "the material list has no prices";

    for (const char *format : {"pdf", "rtf", "xlsx"}) {
        const QString path = folder.path() + QStringLiteral("out.") + QLatin1String(format);
        r = cli(QStringList{QStringLiteral("export"), QStringLiteral("--report"), QStringLiteral("quotation"), QStringLiteral("--format"),
                            QString::fromLatin1(format), QStringLiteral("-o"), path});
        EXPECT_EQ(r.status, 0) << format << ": " << r.err.toStdString();
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << format;
        const QByteArray head = written.read(5);
        // Each file must start with a PDF, RTF or zip signature; an xlsx file is a zip archive.
        EXPECT_TRUE(head.startsWith("%PDF") || head.startsWith("{\\rtf") || head.startsWith("PK")) << format;
    }
    // The pack icon is drawn as the window's report draws it, never left blank.
    QProcess images;
    // Lists the images embedded in the PDF quotation; one must be 64 by 64 pixels.
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), folder.path() + QStringLiteral("out.pdf")});
    ASSERT_TRUE(images.waitForFinished());
    EXPECT_TRUE(QString::fromUtf8(images.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("\\s64\\s+64\\s"))));

    r = cli("basket delete 7");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(cli("basket delete 1").status, 0);
    r = cli("basket list --json");
    EXPECT_EQ(r.column("lines", "Codice"), texts({"BRP-40X5"}));
    EXPECT_EQ(r.column("lines", "NumeroRiga"), texts({"1"})) << "renumbered";

    r = cli("basket new");
    // No estimate template exists in this fixture, so basket new fails as a data error with one
    // line on stderr.
    EXPECT_EQ(r.status, 3) << "no template";
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1);
    EXPECT_EQ(cli("basket list --json").column("lines", "Codice").size(), 1) << "the basket is unchanged";
    EXPECT_EQ(cli("basket empty").status, 0);
    EXPECT_TRUE(cli("basket list --json").column("lines", "Codice").isEmpty());
}

// A list is written while it is read, in each of its three forms: a result far larger than any
// buffer arrives whole and in order, and the forms agree.
TEST_F(CommandLine, ListsStreamWholeAndInOrderAsTextJsonAndCsv)
{
    // Adds 5000 products and prices; codes are zero-padded to five digits, so text order matches
    // number order, and each price is i + 0.25.
    Schema::runScript(folder.databaseFolder() + TModuloDati::catalogFileName(), QStringLiteral(R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)
INSERT INTO Prodotti (Codice, Famiglia, Gruppo, Descrizione_EN) SELECT printf('QQ-%05d', i), 'BARRE', 'BRP', 'Bar, "long" ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)
INSERT INTO Listino (Codice, ListinoA, ListinoC) SELECT printf('QQ-%05d', i), i + 0.25, i + 0.25 FROM n;
)"));
    QStringList expected;
    for (int i = 1; i <= 5000; ++i)
        expected << QStringLiteral("QQ-%1").arg(i, 5, 10, QLatin1Char('0'));

    CliRun r = cli("search QQ- --json");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QStringList codes = r.column("rows", "Codice");
    // On failure the message shows how many codes arrived and the last three, to tell a cut stream
    // from a reordered one.
    EXPECT_EQ(codes, expected) << codes.size() << " " << codes.mid(codes.size() - 3).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(r.json().value(QStringLiteral("rows")).toArray().last().toObject().value(QStringLiteral("Prezzo")).toDouble(), 5000.25);

    r = cli("search QQ- --csv");
    ASSERT_EQ(r.status, 0);
    QStringList lines = QString::fromUtf8(r.out).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One header line plus one line per product, split on CRLF.
    ASSERT_EQ(lines.size(), 5001) << "a header and every row";
    const QStringList header = lines.first().split(QLatin1Char(','));
    EXPECT_EQ(header.last(), QStringLiteral("Prezzo"));
    const int code = int(header.indexOf(QStringLiteral("Codice")));
    // The description's comma and quotes make it a quoted field with doubled quotes.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\"Bar, \"\"long\"\" 1\""))) << "quoted as RFC 4180 says: " << lines[1].toStdString();
    EXPECT_TRUE(lines[5000].endsWith(QStringLiteral(",5000.25"))) << lines[5000].toStdString();
    EXPECT_EQ(lines[5000].split(QLatin1Char(',')).value(code), expected.last());

    r = cli("search QQ-");
    ASSERT_EQ(r.status, 0);
    lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5001);
    for (int i : {1, 2500, 5000})
        EXPECT_TRUE(lines[i].contains(expected[i - 1])) << lines[i].toStdString();
    // The English text table groups thousands in prices, as the grid writes them.
    EXPECT_TRUE(lines[5000].endsWith(QStringLiteral("5,000.25"))) << "the price as the grid writes it: " << lines[5000].toStdString();

    // An empty result: the header alone, and the warning.
    r = cli("search NOTHING --csv");
    EXPECT_EQ(r.status, 0);
    // The header line alone carries a CRLF.
    EXPECT_EQ(QString::fromUtf8(r.out).count(QStringLiteral("\r\n")), 1);
    EXPECT_FALSE(r.err.isEmpty());
}

// Numbers and texts come out of JSON and CSV exactly as a JSON document would write them: the
// shortest digits that read back the same, in the shorter form, texts escaped and in UTF-8.
TEST_F(CommandLine, JsonAndCsvWriteNumbersAndTextsUnchanged)
{
    // The weights cover tiny and large exponents, a value with no short decimal form, a third and
    // the smallest subnormal.
    const QList<double> weights = {1e-05, 0.0001, 0.001, 100000000, 1234567.5, -2.5e+20, 15.05, 1.0 / 3, 6e-324};
    QString script;
    for (int i = 0; i < weights.size(); ++i)
        script += QStringLiteral("INSERT INTO Prodotti (Codice, Famiglia, Gruppo, Peso, Descrizione_EN) VALUES ('NUM-%1', 'BARRE', "
                                 "'BRP', %2, 'Barre \u00e9 ' || char(9) || char(1) || ' \"NUM-%1\"');\n"
                                 "INSERT INTO Listino (Codice, ListinoA, ListinoC) VALUES ('NUM-%1', 1, 1);\n")
                      .arg(i)
                      .arg(QString::number(weights[i], 'g', 17));
    Schema::runScript(folder.databaseFolder() + TModuloDati::catalogFileName(), script);

    const CliRun json = cli("search NUM- --json");
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    const CliRun csv = cli("search NUM- --csv");
    ASSERT_EQ(csv.status, 0) << csv.err.toStdString();
    const QJsonArray rows = json.json().value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), weights.size());
    for (int i = 0; i < weights.size(); ++i) {
        // Each weight must appear in its shortest round-trip form; the JSON check includes the
        // space after the colon and the comma that follows.
        const QString shortest = QString::number(weights[i], 'g', QLocale::FloatingPointShortest);
        EXPECT_TRUE(json.out.contains("\"Peso\": " + shortest.toUtf8() + ",")) << shortest.toStdString();
        EXPECT_TRUE(csv.out.contains("," + shortest.toUtf8() + ",")) << shortest.toStdString();
        const QJsonObject row = rows[i].toObject();
        // Reading the JSON back must give the exact stored double and the description unchanged.
        EXPECT_EQ(row.value(QStringLiteral("Peso")).toDouble(), weights[i]);
        EXPECT_EQ(row.value(QStringLiteral("Descrizione")).toString(), QStringLiteral("Barre \u00e9 \t\u0001 \"NUM-%1\"").arg(i));
    }
    // In JSON the tab, control character and quotes are written as escapes.
    EXPECT_TRUE(json.out.contains("\\t\\u0001 \\\"NUM-0\\\"")) << "escaped as a JSON document escapes them";
    // In CSV the field is quoted with doubled quotes and the raw bytes stay, é as its two UTF-8
    // bytes.
    EXPECT_TRUE(csv.out.contains("\"Barre \xc3\xa9 \t\x01 \"\"NUM-0\"\"\"")) << "quoted, in UTF-8";
}

// The default table reads as the window's grid: its captions in the language, ratings in whole
// amperes, prices with two decimals as the language writes them.
TEST_F(CommandLine, TheDefaultTableUsesTheGridsCaptionsAndFormats)
{
    // German captions for two grid columns and the group column, and a price of 1234.5 to show
    // German grouping.
    Schema::runScript(folder.databaseFolder() + TModuloDati::translationsFileName(), QStringLiteral(R"(
INSERT INTO Translations VALUES ('MainForm', 'GridProductsDBTableView1Codice', 'DE', 'Artikel-Nr.');
INSERT INTO Translations VALUES ('MainForm', 'GridProductsDBTableView1Listino', 'DE', 'Listenpreis');
INSERT INTO Translations VALUES ('Quadrelo', 'CliCaptionGroup', 'DE', 'Gruppe');
)"));
    Schema::runScript(folder.databaseFolder() + TModuloDati::catalogFileName(),
                      QStringLiteral("UPDATE Listino SET ListinoA = 1234.5 WHERE Codice = 'BRP-40X5';"));
    const CliRun r = cli("--lang DE size busbars --type BRP --thickness 5 --bars 1 --in 100");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    // Columns are separated by two spaces and the group column comes first.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Gruppe  Artikel-Nr."))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("In  Listenpreis"))) << lines[0].toStdString();
    EXPECT_TRUE(r.out.contains("1.234,50")) << "grouped, two decimals, German form: " << r.out.toStdString();
    // A rating reads as whole amperes.
    const CliRun json = cli("--lang DE size busbars --type BRP --thickness 5 --bars 1 --in 100 --json");
    // The JSON run gives the unrounded rating; rounded with llround it must appear between
    // two-space gaps in the first row of the table.
    const double rating = json.column("rows", "InomDeltaT").value(0).toDouble();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("  %1  ").arg(std::llround(rating)))) << lines[1].toStdString();
}

// The shell offers what the program accepts: the command words, a command's options and the values
// a choice option takes; nothing where a file name or a number goes.
TEST_F(CommandLine, TheShellCompletesCommandsOptionsAndTheValuesEachOptionAccepts)
{
    // Asks the hidden __complete command for candidates; splitting on single spaces keeps a
    // trailing empty word, meaning a new word is being completed.
    const auto complete = [&](const char *line) {
        QStringList args{QStringLiteral("__complete")};
        args << QString::fromUtf8(line).split(QLatin1Char(' '));
        return QString::fromUtf8(cli(args).out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    const std::pair<const char *, QStringList> cases[] = {
        {"size ", texts({"busbars", "flexible", "joints", "supports", "insulators", "blocks"})},
        {"size busbars --ip ", texts({"IP20", "IP54"})},
        {"--lang IT size supports --arrangement T --phases ", texts({"3P", "3P+N"})},
        {"size insulators --series ", texts({"ISO", "CLB", "TMX", "CLR"})},
        {"--lang ", texts({"IT", "EN", "FR", "DE", "ES"})},
        {"basket save ", {}},
        {"size busbars --thickness ", {}},
    };
    for (const auto &[line, expected] : cases)
        EXPECT_EQ(complete(line), expected) << line;
    EXPECT_TRUE(complete("").contains(QStringLiteral("basket")));
    EXPECT_TRUE(complete("basket ").contains(QStringLiteral("details")));
    const QStringList options = complete("size busbars --");
    EXPECT_TRUE(options.contains(QStringLiteral("--te")) && options.contains(QStringLiteral("--json")))
        << options.join(QLatin1Char(' ')).toStdString();

    // The installed script, as bash runs it.
    QProcess bash;
    // Sources the packaging script, sets COMP_WORDS and COMP_CWORD as bash would for "size bus",
    // calls the completion function and prints COMPREPLY.
    bash.start(QStringLiteral("bash"),
               {QStringLiteral("-c"), QStringLiteral("source '%1/../packaging/quadrelo-cli.bash'; COMP_WORDS=('%2' size bus); "
                                                     "COMP_CWORD=2; _quadrelo_cli; echo \"${COMPREPLY[*]}\"")
                                          .arg(QStringLiteral(QUADRELO_SAMPLE_DIR), QStringLiteral(QUADRELO_CLI))});
    ASSERT_TRUE(bash.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(bash.readAllStandardOutput()).trimmed(), QStringLiteral("busbars"));
}

// A script keeps two customers' estimates: details, save, new, open, and the same refusals as the window.
TEST_F(CommandLine, EstimatesAreSavedOpenedAndCarryTheirDetails)
{
    // A template estimate database lets basket new succeed here.
    Schema::createDatabase(folder.databaseFolder() + TModuloDati::estimateTemplateFileName(), Schema::Database::Estimate);
    ASSERT_EQ(cli("basket add BRP-40X5 --qty 4").status, 0);
    // The list form keeps the customer name with its space as one argument.
    CliRun r = cli(QStringList{QStringLiteral("basket"), QStringLiteral("details"), QStringLiteral("--customer"),
                               QStringLiteral("Rossi srl"), QStringLiteral("--date"), QStringLiteral("2026-12-13"),
                               QStringLiteral("--validity"), QStringLiteral("30"), QStringLiteral("--json")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.json().value(QStringLiteral("customer")).toString(), QStringLiteral("Rossi srl"));
    EXPECT_EQ(r.json().value(QStringLiteral("validity")).toInt(), 30);
    ASSERT_EQ(cli(QStringLiteral("basket save %1rossi.qest").arg(folder.path())).status, 0);
    // basket new empties both the lines and the details.
    ASSERT_EQ(cli("basket new").status, 0);
    EXPECT_TRUE(cli("basket list --json").column("lines", "Codice").isEmpty());
    EXPECT_EQ(cli("basket details --json").json().value(QStringLiteral("customer")).toString(), QString());

    r = cli(QStringLiteral("basket open %1rossi.qest --json").arg(folder.path()));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Opening reports the number of lines it loaded and brings back the details.
    EXPECT_EQ(r.json().value(QStringLiteral("lines")).toInt(), 1);
    EXPECT_EQ(cli("basket list --json").column("lines", "Qta"), texts({"4"}));
    r = cli("basket details --json");
    EXPECT_EQ(r.json().value(QStringLiteral("customer")).toString(), QStringLiteral("Rossi srl"));
    EXPECT_EQ(r.json().value(QStringLiteral("date")).toString(), QStringLiteral("2026-12-13"));

    // A file that is not an estimate fails with status 3, names the file and leaves the current
    // basket as it was.
    folder.writeFile(QStringLiteral("notes.qest"), "not an estimate");
    r = cli(QStringLiteral("basket open %1notes.qest").arg(folder.path()));
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("notes.qest"))) << r.err.toStdString();
    EXPECT_EQ(cli("basket list --json").column("lines", "Qta"), texts({"4"})) << "the basket stays";
    // The date must be in the year-month-day form, and a negative validity is refused.
    EXPECT_EQ(cli("basket details --date 13/12/2026").status, 2) << "a date the program would read otherwise";
    EXPECT_EQ(cli("basket details --validity -1").status, 2);
}

// The guard sits beside the basket: another runtime folder meets it too; a second command line
// waits a while for the first, and says so when it gives up.
TEST_F(CommandLine, CommandLinesWaitForEachOtherAndEverySessionMeetsTheWindow)
{
    // A runtime folder other than the one the guard was taken with must still meet it, and a 300
    // ms wait keeps the refusals quick.
    QTemporaryDir otherRuntime;
    extraEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), otherRuntime.path());
    extraEnvironment.insert(QStringLiteral("QUADRELO_LOCK_WAIT_MS"), QStringLiteral("300"));
    {
        const BasketGuard window(folder.databaseFolder(), BasketGuard::Role::Window);
        const CliRun r = cli("basket add BRP-20X5");
        EXPECT_EQ(r.status, 3);
        EXPECT_TRUE(r.err.contains(QStringLiteral("window"))) << r.err.toStdString();
    }
    {
        // Another command's guard gives a different message from the window's.
        const BasketGuard other(folder.databaseFolder(), BasketGuard::Role::Command);
        const CliRun r = cli("basket add BRP-20X5");
        EXPECT_EQ(r.status, 3);
        EXPECT_TRUE(r.err.contains(QStringLiteral("Another quadrelo-cli command"))) << r.err.toStdString();
    }
    // Released while the second waits: it goes on.
    extraEnvironment.insert(QStringLiteral("QUADRELO_LOCK_WAIT_MS"), QStringLiteral("20000"));
    // Held by this process and released by the timer after 300 ms while the child is waiting.
    auto other = std::make_unique<BasketGuard>(folder.databaseFolder(), BasketGuard::Role::Command);
    QTimer::singleShot(300, [&other] { other.reset(); });
    QElapsedTimer waited;
    waited.start();
    // Started directly rather than through cli(), whose blocking wait would keep the timer from
    // firing.
    QProcess p; // run while the event loop turns, so the timer can let go
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUADRELO_HOME"), folder.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUADRELO_CLI), {QStringLiteral("basket"), QStringLiteral("add"), QStringLiteral("BRP-20X5")});
    // qWait turns the event loop so the timer can release the guard, bounded at 20 seconds.
    while (p.state() != QProcess::NotRunning && waited.elapsed() < 20000)
        QTest::qWait(20);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(cli("basket list --json").column("lines", "Codice"), texts({"BRP-20X5"}));

    // Killed at any moment of its start or its write, a command line locks nobody out.
    extraEnvironment.insert(QStringLiteral("QUADRELO_LOCK_WAIT_MS"), QStringLiteral("0"));
    // The victim is killed after delays from 5 to 96 ms, growing by 13 ms, to catch it at
    // different moments of its start and write; after each kill a command and a window guard must
    // both still get the lock.
    for (int round = 0; round < 8; ++round) {
        QProcess victim;
        victim.setProcessEnvironment(env);
        victim.start(QStringLiteral(QUADRELO_CLI), {QStringLiteral("basket"), QStringLiteral("add"), QStringLiteral("BRP-40X5")});
        ASSERT_TRUE(victim.waitForStarted());
        QThread::msleep(5 + 13 * round);
        victim.kill();
        victim.waitForFinished();
        EXPECT_EQ(cli("basket add BRP-20X5").status, 0) << "after round " << round;
        EXPECT_TRUE(BasketGuard(folder.databaseFolder(), BasketGuard::Role::Window).acquired()) << "after round " << round;
    }
}

// A fault is named for what it is: the missing catalog, the damaged table, the text too long.
TEST_F(CommandLine, MessagesNameTheRealCause)
{
    // A 30000-character search exits 2; the message states the 100-character limit.
    CliRun r = cli(QStringList{QStringLiteral("search"), QString(30000, QLatin1Char('A'))});
    EXPECT_EQ(r.status, 2) << "too long a search is bad input";
    EXPECT_TRUE(r.err.contains(QStringLiteral("at most 100 characters"))) << r.err.toStdString();

    {
        // Renames a column of Ambiente directly in SQLite to damage the catalog's schema.
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(folder.databaseFolder() + TModuloDati::catalogFileName()).constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "ALTER TABLE Ambiente RENAME COLUMN Valore TO Value", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    r = cli("calc peak --icc 20");
    EXPECT_EQ(r.status, 0) << "the calculators need no catalog: " << r.err.toStdString();
    r = cli("products --family BARRE");
    EXPECT_EQ(r.status, 3);
    // The failure must name both the catalog file and the missing column.
    EXPECT_TRUE(r.err.contains(TModuloDati::catalogFileName()) && r.err.contains(QStringLiteral("Valore"))) << r.err.toStdString();

    // With the catalog gone, the export must name the catalog file as its cause.
    ASSERT_TRUE(QFile::remove(folder.databaseFolder() + TModuloDati::catalogFileName()));
    r = cli(QStringList{QStringLiteral("export"), QStringLiteral("--report"), QStringLiteral("quotation"), QStringLiteral("--format"),
                        QStringLiteral("csv"), QStringLiteral("-o"), folder.path() + QStringLiteral("x.csv")});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.err.contains(TModuloDati::catalogFileName())) << "not 'not offered for this market': " << r.err.toStdString();
}

// The export runs in quadrelo-cli-report, beside quadrelo-cli: without it, the failure names it.
TEST_F(CommandLine, AnExportWithoutItsReportWriterNamesWhatIsMissing)
{
    // A copy alone in an empty folder has no report writer beside it.
    QTemporaryDir alone;
    program = alone.filePath(QStringLiteral("quadrelo-cli"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUADRELO_CLI), program));
    const CliRun r =
        cli(QStringList{QStringLiteral("export"), QStringLiteral("--report"), QStringLiteral("materials"), QStringLiteral("--format"),
                        QStringLiteral("csv"), QStringLiteral("-o"), folder.path() + QStringLiteral("x.csv")});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("quadrelo-cli-report"))) << r.err.toStdString();
    EXPECT_EQ(cli("families").status, 0) << "every other command runs without it";
}

// Output that cannot reach its reader is a failure, said on stderr.
TEST_F(CommandLine, AnUnwritableOutputIsAFailure)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUADRELO_HOME"), folder.path());
    p.setProcessEnvironment(env);
    // Every write to /dev/full fails, so writing the family list must fail with status 3 and name
    // stdout.
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    p.start(QStringLiteral(QUADRELO_CLI), {QStringLiteral("families")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 3);
    EXPECT_TRUE(p.readAllStandardError().contains("stdout")) << "one line that says what failed";
}

TEST_F(CommandLine, AMissingDatabaseIsADataErrorAndIsNotCreated)
{
    const QString catalog = folder.databaseFolder() + TModuloDati::catalogFileName();
    ASSERT_TRUE(QFile::remove(catalog));
    // With the catalog file removed, sizing exits 3 with one line naming it, and the file must not
    // be created by opening it.
    CliRun r = cli("size busbars");
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.err.contains(TModuloDati::catalogFileName()));
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1);
    EXPECT_FALSE(QFile::exists(catalog));
    EXPECT_EQ(cli("calc peak --icc 20").status, 0) << "the calculators need no database";
}

// Supports, insulators and distribution blocks.
class CommandLineSpans : public CommandLine {
protected:
    void SetUp() override
    {
        // Replaces the sizing catalog with the spans fixture and adds no translations.
        folder.createDatabases(spansFixtureSql(), QString());
        folder.writeFile(QStringLiteral("Quadrelo.ini"), "[Setup]\nISOLanguageCode=EN\n");
    }
};

// Option sets shared by several cases below: transverse supports, and flat insulators of one
// series, height, thread and code.
const char *const TransverseSupport = "--arrangement T --phases 3P --bars 2 --thickness 10";
const char *const FlatInsulator = "--series ISO --height 60 --thread M6.5 --code ISO-60-M65 --arrangement F --phases 3P --bar-type BRP";

// Joins three parts with single spaces; an empty third part leaves a trailing space, which cli()
// drops when it splits.
QString line(const char *a, const char *b, const char *c = "")
{
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(a), QLatin1String(b), QLatin1String(c));
}

// Each case compares the sorted codes listed by a page's inputs, and the first row must carry a
// Prezzo field.
TEST_F(CommandLineSpans, SizeSupportsInsulatorsAndBlocksListThePagesRows)
{
    const struct {
        QString line;
        QStringList codes;
    } cases[] = {
        {line("size supports --json", TransverseSupport), texts({"PBT-60", "JUN-30", "PBT-BAD"})},
        {QStringLiteral("size supports --arrangement F --phases 3P --blocks lt --bars 1 --thickness 10 --json"), texts({"PBF-LT"})},
        {QStringLiteral("size supports --arrangement T --phases 3P --json"),
         texts({"PBT-60", "PBF-LL", "PBF-LT", "JUN-30", "PBT-BAD", "KIT-1"})},
        {QStringLiteral("size insulators --series ISO --height 60 --thread M6.5 --json"), texts({"ISO-60-M65"})},
        {QStringLiteral("size blocks --poles 3P --in 125 --outlets 7 --json"), texts({"RPU-125-7", "RPB-125-7", "XXX-125-7"})},
    };
    for (const auto &c : cases) {
        const CliRun r = cli(c.line);
        EXPECT_EQ(r.status, 0) << c.line.toStdString() << ": " << r.err.toStdString();
        QStringList codes = r.column("rows", "Codice"), expected = c.codes;
        codes.sort();
        expected.sort();
        EXPECT_EQ(codes, expected) << c.line.toStdString();
        EXPECT_TRUE(r.json().value(QStringLiteral("rows")).toArray().first().toObject().contains(QStringLiteral("Prezzo")));
    }
}

TEST_F(CommandLineSpans, SpansGiveTheLabelsAndTheWorking)
{
    // The expected labels are 8 and 32; the working block gives Ip from CalcIcc3p and L1 by the
    // formula checked below.
    CliRun r = cli(line("span support --code PBT-60 --width 60 --distance 75 --icc 20 --json", TransverseSupport));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QJsonObject o = r.json();
    EXPECT_EQ(o.value(QStringLiteral("Quota1")).toInt(), 8);
    EXPECT_EQ(o.value(QStringLiteral("Quota2")).toInt(), 32);
    QJsonObject working = o.value(QStringLiteral("working")).toObject();
    const double ip = Calculators::CalcIcc3p(20);
    EXPECT_DOUBLE_EQ(working.value(QStringLiteral("Ip")).toDouble(), ip);
    EXPECT_DOUBLE_EQ(working.value(QStringLiteral("L1")).toDouble(), 1000 * 75 / (0.174 * ip * ip));
    EXPECT_TRUE(working.value(QStringLiteral("L2")).isDouble());
    EXPECT_EQ(working.value(QStringLiteral("capped")), QJsonValue(false));

    // Numbers are read as the window's fields read them: a sign or a fraction is refused.
    for (const char *icc : {"-0", "+20", "20.0", "2e1"}) {
        r = cli(line("span support --code PBT-60 --width 60 --distance 75 --icc", icc, TransverseSupport));
        EXPECT_EQ(r.status, 2) << icc;
    }

    // A current left out gives both labels 0 and a notice that there is no short-circuit current.
    r = cli(line("span support --code PBT-60 --width 60 --distance 75", TransverseSupport));
    EXPECT_EQ(r.status, 0) << "a current left out counts as 0";
    EXPECT_TRUE(r.out.startsWith("Quota1  0\nQuota2  0\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("No short-circuit current"));

    // Flat bars: the distance defaults to the rule's minimum for the width.
    r = cli("span support --arrangement F --phases 3P --blocks LT --bars 1 --thickness 10 --code PBF-LT --width 60 --icc 1 --json");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.json().value(QStringLiteral("working")).toObject().value(QStringLiteral("capped")), QJsonValue(true));
    EXPECT_EQ(r.json().value(QStringLiteral("Quota2")).toInt(), 900);

    // For flat insulators the expected phase spacing is 74 and the insulator spacing 617; a
    // distance of 148 is accepted in place of 74.
    r = cli(line("span insulator --bars 2 --thickness 10 --width 60 --icc 25 --json", FlatInsulator));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    o = r.json();
    EXPECT_EQ(o.value(QStringLiteral("InterasseFasi")).toInt(), 74);
    EXPECT_EQ(o.value(QStringLiteral("InterasseIsolatori")).toInt(), 617);
    working = o.value(QStringLiteral("working")).toObject();
    EXPECT_DOUBLE_EQ(working.value(QStringLiteral("Ip")).toDouble(), Calculators::CalcIcc3p(25));
    EXPECT_TRUE(working.value(QStringLiteral("Lb")).isDouble() && working.value(QStringLiteral("Li")).isDouble());
    EXPECT_EQ(working.value(QStringLiteral("capped")), QJsonValue(false));
    r = cli(line("span insulator --bars 2 --thickness 10 --width 60 --icc 25 --distance 148 --json", FlatInsulator));
    EXPECT_EQ(r.json().value(QStringLiteral("InterasseFasi")).toInt(), 148) << "flat bars may be set further apart";

    // A support whose figures are not available for this width exits 3, naming the code and n/a on
    // one line.
    r = cli(line("span support --code PBT-BAD --width 40 --distance 75 --icc 20", TransverseSupport));
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("PBT-BAD")) && r.err.contains(QStringLiteral("n/a")));
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1);
}

// Each case gives a value outside what the page lists and must exit 2 with one line naming the
// accepted values, range or missing option.
TEST_F(CommandLineSpans, ValuesOutsideThePagesListsAreRefused)
{
    const struct {
        QString line;
        const char *err;
    } cases[] = {
        {QStringLiteral("size supports --arrangement X"), "T, F"},
        {QStringLiteral("size supports --arrangement T --phases 3P --bars 3"), "1, 2"},
        {QStringLiteral("size supports --arrangement T --phases 3P --blocks LL"), "no value"},
        {QStringLiteral("size supports --arrangement T --bars 2"), "--phases"},
        {line("span support --code PBF-LL", TransverseSupport), "JUN-30, PBT-60, PBT-BAD"},
        {line("span support --code PBT-60 --width 100", TransverseSupport), "40, 60, 80"},
        {line("span support --code PBT-60 --width 60 --distance 70", TransverseSupport), "62.5, 75, 87.5"},
        {QStringLiteral("span support --arrangement F --phases 3P --blocks LT --bars 1 --thickness 10 --code PBF-LT --width 60 "
                        "--distance 170"),
         "100 to 160"},
        {QStringLiteral("span support --arrangement T --phases 3P --code PBT-60"), "--thickness"},
        {QStringLiteral("size insulators --series ISO --height 60 --thread M10"), "M6.5, M8"},
        {QStringLiteral("size insulators --series XYZ"), "ISO, CLB, TMX, CLR"},
        {QStringLiteral("span insulator --series ISO --height 60 --thread M6.5 --code ISO-60-M65 --bar-type PR1"), "BRF, BRP, BA2"},
        {line("span insulator --bars 4", FlatInsulator), "1, 2, 3"},
        {line("span insulator --bars 2 --thickness 10 --width 60 --distance 70", FlatInsulator), "74 to"},
        {QStringLiteral("size blocks --poles 3P --in 150"), "100, 125"},
        {QStringLiteral("size blocks --poles 3P --in 125 --outlets 8"), "7, 9"},
    };
    for (const auto &c : cases) {
        const CliRun r = cli(c.line);
        EXPECT_EQ(r.status, 2) << c.line.toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << c.line.toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << c.line.toStdString();
    }
}

TEST_F(CommandLineSpans, SpanSupportGivesTheFiguresOfTheWindowsPage)
{
    // The command's figures for PBT-60 at 62.5 and 20 are compared below with the window's labels
    // for the same inputs.
    const CliRun r = cli(line("span support --code PBT-60 --width 60 --distance 62.5 --icc 20", TransverseSupport));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const CliRun rows = cli(line("size supports --json", TransverseSupport));

    Program p(folder.path());
    ASSERT_TRUE(p.main->startUp());
    TFormMain &w = *p.main;
    // Selects the item whose numeric data equals the text's value, or else the item whose text
    // matches.
    const auto choose = [&](const char *name, const QString &text) {
        QComboBox *list = w.findChild<QComboBox *>(QLatin1String(name));
        list->setCurrentIndex(list->findData(text.toDouble()) >= 0 ? list->findData(text.toDouble()) : list->findText(text));
    };
    named<QAction>(w, "ActionAddPortabarre")->trigger();
    // Item 0 of the arrangement list is used for the transverse arrangement of TransverseSupport.
    w.findChild<QComboBox *>(QStringLiteral("cbPortabarre_DisposizioneBarre"))->setCurrentIndex(0);
    choose("cbPortabarre_NumFasi", QStringLiteral("3P"));
    choose("cbPortabarre_NumBarreFase", QStringLiteral("2"));
    choose("cbPortabarre_SpessoreBarra", QStringLiteral("10"));
    QStringList shown;
    for (int i = 0; i < w.dataModule().qryProdotti->recordCount(); ++i)
        shown << w.dataModule().qryProdotti->value(i, QStringLiteral("Codice")).toString();
    // The command must list the same codes as the window's query, in the same order.
    EXPECT_EQ(rows.column("rows", "Codice"), shown) << "the same rows in the same order";

    choose("cbCodiceArticoloDaDimensionare", QStringLiteral("PBT-60"));
    choose("cbPortabarre_LarghezzaBarra", QStringLiteral("60"));
    choose("cbPortabarre_DistanzaFasiTrasversale", QStringLiteral("62.5"));
    SpinField *icc = w.findChild<SpinField *>(QStringLiteral("sePortabarre_Icc"));
    icc->setFocus();
    icc->selectAll();
    QTest::keyClicks(icc, QStringLiteral("20"));
    const QString quota1 = w.findChild<QLabel *>(QStringLiteral("lblPortabarre_Quota1"))->text();
    const QString quota2 = w.findChild<QLabel *>(QStringLiteral("lblPortabarre_Quota2"))->text();
    ASSERT_FALSE(quota2.isEmpty());
    // The text output begins with the window's two labels, each after its name and two spaces, and
    // contains the window's calculation text.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Quota1  %1\nQuota2  %2\n").arg(quota1, quota2).toUtf8())) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(w.findChild<QLabel *>(QStringLiteral("lblPortabarre_Calcolo"))->text().toUtf8()));
}

} // namespace
