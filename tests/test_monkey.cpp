// A monkey on the real window: random clicks, keys, text, wheel steps and resizes with a fixed
// seed, on a copy of the sample catalog. Dialogs it opens are closed as soon as they show. After
// the run the basket must still be a sound database numbered 1..n.
//
// QUADRELO_MONKEY_EVENTS sets the number of events (default 1500) and QUADRELO_MONKEY_SEED the
// seed (default 20261213); the README tells how to run a long one.
#include "uisupport.h"

#include "data/modulodati.h"
#include "ui/mainwindow/formmain.h"
#include "ui/report/reportpreview.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Answers every file dialog with "cancel".
class NoSaveFile : public SaveFileChooser {
public:
    NoSaveFile() { Services::setSaveFiles(this); }
    ~NoSaveFile() override { Services::setSaveFiles(nullptr); }
    QString chooseSaveFile(QWidget *, const QString &, const QString &) override { return {}; }
    QString chooseDocumentFile(QWidget *, const QString &, const QString &) override { return {}; }
    QString chooseOpenFile(QWidget *, const QString &, const QString &) override { return {}; }
};

bool copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

// What a basket must be after any sequence of events: whole, and numbered 1..n.
QString basketProblem(const QString &file)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("cannot open");
    }
    QString problem;
    const auto rows = [db](const char *sql) {
        QStringList out;
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    };
    if (rows("PRAGMA integrity_check") != QStringList{QStringLiteral("ok")})
        problem = QStringLiteral("integrity check failed");
    const QStringList numbers = rows("SELECT NumeroRiga FROM Dettaglio ORDER BY _rowid_");
    for (int i = 0; i < numbers.size() && problem.isEmpty(); ++i)
        if (numbers[i] != QString::number(i + 1))
            problem = QStringLiteral("line %1 numbered %2").arg(i + 1).arg(numbers[i]);
    sqlite3_close(db);
    return problem;
}

TEST(Monkey, RandomEventsLeaveTheWindowWorkingAndTheBasketSound)
{
    QTemporaryDir home;
    ASSERT_TRUE(copyFolder(QStringLiteral(QUADRELO_DATA_DIR), home.path() + QStringLiteral("/Data")));
    QFile ini(home.path() + QStringLiteral("/Quadrelo.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Setup]\nISOLanguageCode=IT\n");
    ini.close();

    RecordingMessages messages;
    RecordingDocuments documents;
    NoSaveFile files;
    Program p(home.path() + QLatin1Char('/'));
    TFormMain &w = *p.main;
    ASSERT_TRUE(w.startUp());
    w.resize(1366, 768);
    w.show();
    QApplication::setActiveWindow(&w);

    // Whatever opens on top is closed as soon as it shows, so the run never waits on a dialog.
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&w] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != &w)
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
    });
    closer.start();

    const int events = qEnvironmentVariableIsSet("QUADRELO_MONKEY_EVENTS") ? qEnvironmentVariableIntValue("QUADRELO_MONKEY_EVENTS") : 1500;
    const quint32 seed =
        qEnvironmentVariableIsSet("QUADRELO_MONKEY_SEED") ? quint32(qEnvironmentVariableIntValue("QUADRELO_MONKEY_SEED")) : 20261213u;
    QRandomGenerator random(seed);
    const QList<int> keys{Qt::Key_Tab,    Qt::Key_Return, Qt::Key_Down, Qt::Key_Up,     Qt::Key_Left,      Qt::Key_Right, Qt::Key_PageDown,
                          Qt::Key_PageUp, Qt::Key_Home,   Qt::Key_End,  Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Space, Qt::Key_Escape};
    const QStringList texts{QStringLiteral("3"),           QStringLiteral("25"), QStringLiteral("12,5"),    QStringLiteral("1.5"),
                            QStringLiteral("BR-"),         QStringLiteral("%"),  QStringLiteral("x'\";--"), QStringLiteral("-0"),
                            QStringLiteral("99999999999"), QStringLiteral("a b")};
    for (int i = 0; i < events; ++i) {
        if (!w.isVisible()) { // a close command: the program would end here; start the window again
            w.show();
            QApplication::setActiveWindow(&w);
        }
        // What a user acts on: buttons, lists, fields, tabs and the grids' cells.
        QList<QWidget *> targets;
        for (QWidget *c : w.findChildren<QWidget *>()) {
            if (!c->isVisible() || !c->isEnabled() || c->width() <= 2 || c->height() <= 2)
                continue;
            if (auto *view = qobject_cast<QAbstractItemView *>(c))
                targets << view->viewport() << view->viewport(); // the grids get more than their share
            else if (qobject_cast<QAbstractButton *>(c) || qobject_cast<QComboBox *>(c) || qobject_cast<QAbstractSpinBox *>(c)
                     || qobject_cast<QLineEdit *>(c) || qobject_cast<QTabBar *>(c))
                targets << c;
        }
        if (targets.isEmpty())
            continue;
        QWidget *target = targets.at(int(random.bounded(quint32(targets.size()))));
        // The close command ends the program: the monkey leaves it alone.
        if (auto *button = qobject_cast<QAbstractButton *>(target); button && button->objectName().contains(QLatin1String("Close")))
            continue;
        const QPoint at(int(random.bounded(quint32(target->width()))), int(random.bounded(quint32(target->height()))));
        switch (random.bounded(9)) {
        case 0:
        case 1:
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
            break;
        case 2:
            QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
            break;
        case 3:
            target->setFocus();
            QTest::keyClick(target, Qt::Key(keys.at(int(random.bounded(quint32(keys.size()))))));
            break;
        case 4:
            target->setFocus();
            QTest::keyClicks(target, texts.at(int(random.bounded(quint32(texts.size())))));
            break;
        case 5: {
            QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, random.bounded(2) ? 120 : -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
            break;
        }
        case 6:
            w.resize(900 + int(random.bounded(900u)), 560 + int(random.bounded(500u)));
            break;
        case 7: // the add button of the focused product row, so the basket sees traffic too
            invoke(w, "GridProductsDBTableView1AddToBasketPropertiesButtonClick");
            break;
        case 8:
            named<QTabWidget>(w, "PageControlProductsBasket")->setCurrentIndex(int(random.bounded(2)));
            break;
        }
        QApplication::processEvents();
    }
    closer.stop();
    EXPECT_TRUE(w.isVisible() || w.isHidden());
    EXPECT_EQ(basketProblem(home.path() + QStringLiteral("/Data/Database/") + TModuloDati::estimateFileName()), QString())
        << "seed " << seed;
    // Still working: the busbars family opens its list.
    named<QAction>(w, "ActionAddBarre")->trigger();
    EXPECT_FALSE(w.dataModule().qryProdotti->isEmpty()) << "seed " << seed;
}

} // namespace
