#include "support.h"

#include "i18n/mainformtexts.h"
#include "i18n/messages.h"
#include "i18n/owntexts.h"
#include "i18n/systemlanguage.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

namespace {

// (form, key) -> languages with a non-empty text, read from the sample's translation sources.
QHash<QString, QStringList> sampleTexts()
{
    QHash<QString, QStringList> texts;
    const QDir dir(QStringLiteral(QUADRELO_SAMPLE_DIR "/translations"));
    for (const QString &name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files)) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::ReadOnly);
        QStringList header;
        for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList cells = line.split(QLatin1Char('\t'));
            if (header.isEmpty()) {
                header = cells;
                continue;
            }
            QStringList &langs = texts[cells.value(0).toLower() + QLatin1Char('/') + cells.value(1).toLower()];
            for (int c = 2; c < cells.size(); ++c)
                if (!cells[c].trimmed().isEmpty())
                    langs << header.value(c).trimmed();
        }
    }
    return texts;
}

TEST(SampleTranslations, EveryLookedUpKeyReadsInAllFiveLanguages)
{
    const QHash<QString, QStringList> texts = sampleTexts();
    QStringList keys;
    for (const TextRow &row : mainFormTextRows())
        if (row.step == TextStep::Lookup)
            keys << row.form + QLatin1Char('/') + row.key;
    for (const QString &message : {MessageKeys::TaWarning, MessageKeys::DeltaTWarning, MessageKeys::BarreFlessibiliWarning,
                                   MessageKeys::FileNotFound, MessageKeys::ShellExecuteError, MessageKeys::SvuotaBasket,
                                   MessageKeys::VarianteRameWarning, MessageKeys::CheckVrianteRameWarning,
                                   MessageKeys::RicercaCodice})
        keys << TextForms::Main + QLatin1Char('/') + message;
    for (const QString &code : interfaceLanguages()) // the language dialog's hints
        keys << TextForms::Main + QStringLiteral("/btnLingua") + code + QStringLiteral("Hint");
    keys.removeDuplicates();
    for (const QString &key : keys) {
        const QStringList langs = texts.value(key.toLower());
        for (const QString &lang : interfaceLanguages())
            EXPECT_TRUE(langs.contains(lang)) << qPrintable(key) << " has no " << qPrintable(lang) << " text";
    }
}

TEST(SampleTranslations, EveryTextOfOurOwnReadsInAllFiveLanguages)
{
    const QHash<QString, QStringList> texts = sampleTexts();
    const QString prefix = TextForms::Own.toLower() + QLatin1Char('/');
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        if (it.key().startsWith(prefix)) {
            for (const QString &lang : interfaceLanguages())
                EXPECT_TRUE(it.value().contains(lang)) << qPrintable(it.key()) << " has no " << qPrintable(lang) << " text";
        }
}

} // namespace
