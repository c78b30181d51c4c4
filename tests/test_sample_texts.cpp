/*
 * Reads the sample's translation TSVs and text documents and checks them against the program's
 * text tables. The checks are that each looked-up key and each of the program's own texts exist in
 * every interface language, that each guide names the tabs as its language captions them, and that
 * one English name is used for the GIUNTI family. The last test checks that the about box and the
 * report footer agree. sampleTranslations turns every translation file into a map keyed by the
 * lowercased "form/key", and sampleTexts reduces that map to the languages that have a non-blank
 * text.
 */
#include "uisupport.h"

#include "i18n/mainformtexts.h"
#include "i18n/messages.h"
#include "i18n/owntexts.h"
#include "i18n/systemlanguage.h"
#include "report/reportmodel.h"
#include "tables.h"
#include "ui/help/dlgabout.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// (form, key) -> language -> text, read from the sample's translation sources.
QHash<QString, QHash<QString, QString>> sampleTranslations()
{
    // Rows from every file merge into one map: the same form/key in two files shares an entry, and
    // a later language value replaces an earlier one.
    QHash<QString, QHash<QString, QString>> texts;
    const QDir dir(QStringLiteral(QUADRELO_SAMPLE_DIR "/translations"));
    for (const QString &name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files)) {
        const DataGen::TsvTable table = DataGen::readTsv(dir.filePath(name));
        for (const QStringList &row : table.rows) {
            // Columns 0 and 1 give the form and key, lowercased, so lookups must lowercase too;
            // e.g. "MainForm","Caption" becomes "mainform/caption".
            QHash<QString, QString> &byLanguage = texts[row.value(0).toLower() + QLatin1Char('/') + row.value(1).toLower()];
            // Language codes come from the header row, trimmed, so a header " EN" maps to "EN".
            for (int c = 2; c < row.size(); ++c)
                byLanguage.insert(table.columns.value(c).trimmed(), row[c]);
        }
    }
    return texts;
}

// (form, key) -> languages with a non-empty text.
QHash<QString, QStringList> sampleTexts()
{
    // Whitespace-only texts do not count, and a key whose texts are all blank maps to an empty
    // list.
    QHash<QString, QStringList> texts;
    const QHash<QString, QHash<QString, QString>> all = sampleTranslations();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        QStringList &langs = texts[it.key()];
        for (auto text = it->cbegin(); text != it->cend(); ++text)
            if (!text->trimmed().isEmpty())
                langs << text.key();
    }
    return texts;
}

// Reads a document from the sample's documents folder as UTF-8. If the file cannot be opened, a
// non-fatal failure is recorded and the result is empty.
QString sampleDocument(const QString &name)
{
    QFile f(QStringLiteral(QUADRELO_SAMPLE_DIR "/documents/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(name);
    return QString::fromUtf8(f.readAll());
}

// The word is escaped so punctuation in a caption matches literally. The Unicode option makes \b
// treat accented letters as word characters, so a caption ending in "à" is still matched as a
// whole word.
QRegularExpression wholeWord(const QString &word)
{
    return QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)),
                              QRegularExpression::UseUnicodePropertiesOption);
}

TEST(SampleTranslations, EveryLookedUpKeyReadsInAllFiveLanguages)
{
    const QHash<QString, QStringList> texts = sampleTexts();
    QStringList keys;
    // Only rows looked up at run time are collected, written as form/key the same way the sources
    // are.
    for (const TextRow &row : mainFormTextRows())
        if (row.step == TextStep::Lookup)
            keys << row.form + QLatin1Char('/') + row.key;
    // Message keys are looked up under the Main form.
    for (const QString &message : {MessageKeys::TaWarning, MessageKeys::DeltaTWarning, MessageKeys::BarreFlessibiliWarning,
                                   MessageKeys::FileNotFound, MessageKeys::ShellExecuteError, MessageKeys::SvuotaBasket,
                                   MessageKeys::VarianteRameWarning, MessageKeys::CheckVrianteRameWarning, MessageKeys::RicercaCodice})
        keys << TextForms::Main + QLatin1Char('/') + message;
    // Adds one hint key per interface language, built as btnLingua, the code and "Hint".
    for (const QString &code : interfaceLanguages()) // the language dialog's hints
        keys << TextForms::Main + QStringLiteral("/btnLingua") + code + QStringLiteral("Hint");
    // Duplicates are removed so that a missing text is reported only once.
    keys.removeDuplicates();
    for (const QString &key : keys) {
        // The key is lowercased to match sampleTexts; a key missing from the sources yields an
        // empty list and fails for every language.
        const QStringList langs = texts.value(key.toLower());
        for (const QString &lang : interfaceLanguages())
            EXPECT_TRUE(langs.contains(lang)) << qPrintable(key) << " has no " << qPrintable(lang) << " text";
    }
}

TEST(SampleTranslations, EveryTextOfOurOwnReadsInAllFiveLanguages)
{
    const QHash<QString, QStringList> texts = sampleTexts();
    // Only keys under the Own form prefix that appear in the sources are checked, and each needs
    // text in every interface language.
    const QString prefix = TextForms::Own.toLower() + QLatin1Char('/');
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        if (it.key().startsWith(prefix)) {
            for (const QString &lang : interfaceLanguages())
                EXPECT_TRUE(it.value().contains(lang)) << qPrintable(it.key()) << " has no " << qPrintable(lang) << " text";
        }
}

TEST(SampleGuides, NameTheTabsAsTheirLanguageShowsThem)
{
    // Ribbon tabs, then the product and basket pages.
    const QString tabs[] = {QStringLiteral("quadrelo/tabhome"), QStringLiteral("quadrelo/tabhelp"),
                            QStringLiteral("mainform/cxtabsheetarticoli"), QStringLiteral("mainform/cxtabsheetbasket")};
    // Captions are looked up per language from the raw translations, not the reduced language
    // lists.
    const QHash<QString, QHash<QString, QString>> texts = sampleTranslations();
    const QStringList guides = QDir(QStringLiteral(QUADRELO_SAMPLE_DIR "/documents")).entryList({QStringLiteral("guide_*.txt")});
    ASSERT_FALSE(guides.isEmpty());
    for (const QString &file : guides) {
        // The language comes from the file name after "guide_", e.g. "guide_EN.txt" gives "EN".
        const QString language = file.mid(6, 2);
        const QString guide = sampleDocument(file);
        for (const QString &tab : tabs) {
            const QHash<QString, QString> captions = texts.value(tab);
            const QString own = captions.value(language);
            // A missing caption stops the test, since the word checks below would be meaningless
            // without it.
            ASSERT_FALSE(own.isEmpty()) << qPrintable(tab) << " has no " << qPrintable(language) << " caption";
            EXPECT_TRUE(guide.contains(wholeWord(own))) << qPrintable(file) << " never names the tab " << qPrintable(own);
            // Another language's caption is forbidden only when it differs from this language's
            // own; identical captions are skipped.
            for (const QString &other : captions) {
                if (other != own) {
                    EXPECT_FALSE(guide.contains(wholeWord(other)))
                        << qPrintable(file) << " calls a tab " << qPrintable(other) << ", the program shows " << qPrintable(own);
                }
            }
        }
    }
}

TEST(SampleTexts, FlexibleConnectorsHaveOneEnglishName)
{
    const QHash<QString, QHash<QString, QString>> texts = sampleTranslations();
    // The English caption of the ribbon button that adds this family.
    const QString family = texts.value(QStringLiteral("mainform/actionaddgiunti")).value(QStringLiteral("EN"));
    const QString sample = QStringLiteral(QUADRELO_SAMPLE_DIR "/catalog/");
    const DataGen::TsvTable families = DataGen::readTsv(sample + QStringLiteral("Famiglie.tsv"));
    for (const QStringList &row : families.rows) {
        // The GIUNTI row's DesFamiglia_EN column is found by header name and must equal the ribbon
        // caption.
        if (row.value(0) == QLatin1String("GIUNTI")) {
            EXPECT_EQ(row.value(families.columns.indexOf(QStringLiteral("DesFamiglia_EN"))), family)
                << "the catalog names the family unlike its ribbon button";
        }
    }

    // The per-phase inputs and the messages about them use the family's noun.
    const QString noun = family.section(QLatin1Char(' '), -1).chopped(1).toLower();
    for (const char *key :
         {"mainform/actionaddgiuntihint", "mainform/nogiuntifase", "quadrelo/msgsizingnojointfactor", "quadrelo/msgsizingnojointkappa"})
        EXPECT_TRUE(texts.value(QLatin1String(key)).value(QStringLiteral("EN")).toLower().contains(noun)) << key;

    // No English text calls them joints.
    const QRegularExpression joint(QStringLiteral("\\bjoints?\\b"), QRegularExpression::CaseInsensitiveOption);
    QStringList english;
    // Keys with no English text add an empty string, which cannot match.
    for (const QHash<QString, QString> &byLanguage : texts)
        english << byLanguage.value(QStringLiteral("EN"));
    // Every column whose header ends in _EN, in every catalog source, adds all of its cells.
    for (const QString &name : QDir(sample).entryList({QStringLiteral("*.tsv")}, QDir::Files)) {
        const DataGen::TsvTable table = DataGen::readTsv(sample + name);
        for (int c = 0; c < table.columns.size(); ++c)
            if (table.columns[c].endsWith(QLatin1String("_EN")))
                for (const QStringList &row : table.rows)
                    english << row.value(c);
    }
    // Other families' instructions rightly speak of the bolted joints between bars.
    english << sampleDocument(QStringLiteral("guide_EN.txt")) << sampleDocument(QStringLiteral("ISTR_GIUNTI.txt"));
    QStringList joints;
    for (const QString &text : english)
        if (text.contains(joint))
            joints << text.left(80);
    EXPECT_TRUE(joints.isEmpty()) << joints.size() << " texts, such as: " << qPrintable(joints.mid(0, 3).join(QStringLiteral(" | ")));
}

TEST(MakerDetails, TheAboutBoxAndTheReportFooterGiveOneAddress)
{
    TdlgAbout about;
    // The about box label, with each ", " turned into " · ", must equal the second line of the
    // report's maker contact lines. value(1) gives an empty string if there is no such line.
    EXPECT_EQ(about.Label4->text().replace(QStringLiteral(", "), QStringLiteral(" · ")), Report::makerContactLines().value(1));
}

} // namespace
