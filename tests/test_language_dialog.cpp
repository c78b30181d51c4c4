/*
 * Drives the language dialog: its five language buttons, the agreement checkbox that enables them,
 * the link that opens the agreement document, and the focus frames on the link and the close
 * button. The fixture creates only the translation database, leaves the data module unopened and
 * gives the dialog a lambda returning currentLanguage, so a test can change the language the
 * dialog reports without rebuilding it. The tests read back the messages and document opens
 * collected in messages and documents, and set documents.result to choose what an open returns.
 */
#include "uisupport.h"

#include "app/inifile.h"
#include "data/modulodati.h"
#include "ui/common/picturelabel.h"
#include "ui/i18n/dlglanguage.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class LanguageDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.createDatabases({}, sampleTranslationsSql());
        // The databases are created first because the dialog is given the data module and the
        // folder path when it is built.
        dialog = std::make_unique<TdlgLanguage>(dm, folder.path(), [this] { return currentLanguage; });
    }
    QList<QPushButton *> buttons() const
    {
        // Each object name ends in the two-letter code that the tests read back with right(2).
        return {dialog->btnLinguaIT, dialog->btnLinguaEN, dialog->btnLinguaFR, dialog->btnLinguaDE, dialog->btnLinguaES};
    }
    ProgramFolderFixture folder;
    TModuloDati dm; // not opened: the dialog opens the translations itself
    QString currentLanguage;
    std::unique_ptr<TdlgLanguage> dialog;
    RecordingMessages messages;
    RecordingDocuments documents;
};

TEST_F(LanguageDialog, ButtonsAreEnabledExactlyWhileTheAgreementIsAccepted)
{
    EXPECT_EQ(dialog->size(), QSize(494, 350));
    // Toggling each way twice catches a handler that enables the buttons but never disables them
    // again.
    for (bool accepted : {false, true, false, true}) {
        dialog->cbEULAConfirmation->setChecked(accepted);
        for (QPushButton *b : buttons())
            EXPECT_EQ(b->isEnabled(), accepted) << qPrintable(b->objectName());
    }
}

TEST_F(LanguageDialog, EachButtonReadsInItsOwnLanguage)
{
    dialog->show(); // the show step reopens the translations and sets the captions
    for (QPushButton *b : buttons()) {
        const QString code = b->objectName().right(2);
        // The expected text is the button's own name plus its own code, so btnLinguaDE must read
        // "btnLinguaDE DE" whatever language is current.
        EXPECT_EQ(b->text(), b->objectName() + QLatin1Char(' ') + code);
        EXPECT_EQ(b->toolTip(), QStringLiteral("hint ") + b->objectName() + QLatin1Char(' ') + code);
    }
    // The fixture never opened the data module, so an active translations table shows the dialog
    // opened it while showing.
    EXPECT_TRUE(dm.tblTranslations->isActive());
    dialog->hide();
}

TEST_F(LanguageDialog, ChoosingWritesTheSettingsBeforeClosing)
{
    dialog->show();
    dialog->cbEULAConfirmation->setChecked(true);
    dialog->btnLinguaDE->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The settings file is read right after the click, so the code must already be written when
    // the dialog has closed.
    EXPECT_EQ(IniFile::read(folder.settingsFile(), QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode")), QStringLiteral("DE"));
}

TEST_F(LanguageDialog, AgreementDocumentOpensOrTellsWhyNot)
{
    dialog->show();
    dialog->lblShowEULAClick();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Information);
    // currentLanguage is still empty here, and an empty language gives the English text.
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("msgFileNotFound EN")) << "no language yet: English";
    EXPECT_TRUE(documents.opened.isEmpty());
    EXPECT_TRUE(dialog->isVisible());

    folder.writeFile(QStringLiteral("Data/Quadrelo_EULA.PDF"), "%PDF-1.4\n");
    dialog->lblShowEULAClick();
    // The expected path joins folder.path() and the relative name with no separator, so the
    // fixture path ends in a slash.
    EXPECT_EQ(documents.opened, QStringList{folder.path() + QStringLiteral("Data/Quadrelo_EULA.PDF")});
    // A successful open adds no message; the count stays at the one from before.
    EXPECT_EQ(messages.shown.size(), 1u);

    currentLanguage = QStringLiteral("IT");
    // A nonzero open result becomes an error carrying the language in force and that number: IT
    // and 31 give "msgShellExecuteError IT 31".
    documents.result = 31;
    dialog->lblShowEULAClick();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].kind, MessageKind::Error);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("msgShellExecuteError IT 31"));
    dialog->hide();
}

TEST_F(LanguageDialog, LinkAndCloseButtonShowAClearFrameWithTheKeyboardFocus)
{
    dialog->show();
    // The dialog is made the active window so setFocus really moves the keyboard focus and the
    // focus frame is painted.
    QApplication::setActiveWindow(dialog.get());
    for (QWidget *w : std::initializer_list<QWidget *>{dialog->lblShowEULA, dialog->btnClose}) {
        // Focus goes to the checkbox first so each widget is grabbed once without the focus and
        // once with it.
        dialog->cbEULAConfirmation->setFocus(Qt::TabFocusReason);
        const QImage without = w->grab().toImage();
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w->hasFocus()) << qPrintable(w->objectName());
        const QImage with = w->grab().toImage();
        // A frame all round, not a faint dotted line: along every edge its outer pixels change.
        const auto changed = [&](int x, int y) { return with.pixel(x, y) != without.pixel(x, y); };
        const int right = w->width() - 1, bottom = w->height() - 1;
        int gaps = 0;
        // Four pixels at each end of every edge are skipped, since corners may be rounded; every
        // other edge position counts a gap when neither of its two outermost pixel rows or columns
        // changed.
        for (int x = 4; x < right - 3; ++x)
            gaps += !(changed(x, 0) || changed(x, 1)) + !(changed(x, bottom) || changed(x, bottom - 1));
        for (int y = 4; y < bottom - 3; ++y)
            gaps += !(changed(0, y) || changed(1, y)) + !(changed(right, y) || changed(right - 1, y));
        EXPECT_EQ(gaps, 0) << qPrintable(w->objectName());
    }
    dialog->hide();
}

} // namespace
