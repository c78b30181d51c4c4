/*
 * Runs the first-start dialog in which the user accepts the licence and then picks one of five
 * interface languages. The constructor lays out fixed-position widgets on a 494×350 frameless
 * window and leaves every language button disabled until the acceptance box is ticked;
 * EvalEnabling keeps them in step with it. Each show reopens the translations database and
 * relabels every button in the language that button stands for. A click on a language writes its
 * ISO code to the Setup section of the settings file and accepts the dialog, and the caller reads
 * the code back from there.
 */
#include "ui/i18n/dlglanguage.h"

#include "app/inifile.h"
#include "data/dberror.h"
#include "data/modulodati.h"
#include "help/documents.h"
#include "i18n/mainformtexts.h"
#include "i18n/messages.h"
#include "ui/common/errorhandler.h"
#include "ui/common/messageservice.h"
#include "ui/common/picturelabel.h"
#include "ui/common/programicon.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include <stdexcept>

#include <iterator>

// Builds the folder set from the single program folder with ProgramFolders::under and hands over
// to the constructor below.
TdlgLanguage::TdlgLanguage(TModuloDati &dm, const QString &programFolder, std::function<QString()> currentLanguage, QWidget *parent)
    : TdlgLanguage(dm, ProgramFolders::under(programFolder), std::move(currentLanguage), parent)
{
}

// Holds the data module by reference, so the module must outlive the dialog; the window is
// frameless, so btnClose and Escape are the ways out without a choice.
TdlgLanguage::TdlgLanguage(TModuloDati &dm, const ProgramFolders &folders, std::function<QString()> currentLanguage, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_dm(dm), m_folders(folders), m_currentLanguage(std::move(currentLanguage)),
      m_translations(dm.tblTranslations)
{
    setObjectName(QStringLiteral("dlgLanguage"));
    setWindowTitle(QStringLiteral("QUADRELO"));
    // Every geometry below is absolute and assumes this size: the language column starts at x 304
    // and is 170 wide, ending 20 pixels from the right edge at 474.
    setFixedSize(494, 350);
    setModal(true);
    // When the pixmap comes back null, paintEvent draws a gradient instead.
    m_background = PictureLabel::readFile(m_folders.pictures + QStringLiteral("LanguageBackground.png"));

    btnClose = new QToolButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setIcon(svgIcon(QStringLiteral(":/ui/close.svg")));
    btnClose->setIconSize(QSize(16, 16));
    btnClose->setAutoRaise(true);
    // width() already reads the fixed 494 here, so the button sits at x 464, six pixels in from
    // the right and from the top.
    btnClose->setGeometry(width() - 30, 6, 24, 24);
    btnClose->setCursor(Qt::PointingHandCursor);
    // A plain frame that reads on the dark background when the button has the keyboard focus.
    btnClose->setStyleSheet(QStringLiteral("QToolButton { border: 2px solid transparent; border-radius: 4px; padding: 1px; }"
                                           "QToolButton:hover { background: rgba(255, 255, 255, 60); }"
                                           "QToolButton:focus { border-color: white; background: rgba(255, 255, 255, 60); }"));
    // Closing rejects the dialog; TFormMain::FormShow then closes the main window rather than
    // start without a language.
    connect(btnClose, &QToolButton::clicked, this, guard([this] { reject(); }));

    // Each entry ties a member pointer to its object name and ISO code; every name ends in its
    // code, which FormShow relies on when it takes the last two characters.
    const struct {
        QPushButton **button;
        const char *name;
        const char *code;
    } buttons[] = {{&btnLinguaIT, "btnLinguaIT", "IT"},
                   {&btnLinguaEN, "btnLinguaEN", "EN"},
                   {&btnLinguaFR, "btnLinguaFR", "FR"},
                   {&btnLinguaDE, "btnLinguaDE", "DE"},
                   {&btnLinguaES, "btnLinguaES", "ES"}};
    // Buttons are 34 high on a 44 pitch from y 70, so they sit at 70, 114, 158, 202 and 246, the
    // last ending at 280, above the acceptance row at 310.
    int y = 70;
    for (const auto &b : buttons) {
        // The object name is only a placeholder caption until FormShow puts the translated text
        // in.
        auto *button = new QPushButton(QString::fromLatin1(b.name), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setCursor(Qt::PointingHandCursor);
        button->setGeometry(304, y, 170, 34);
        const QString code = QString::fromLatin1(b.code);
        // The code is captured by value per button, so each click writes its own code.
        connect(button, &QPushButton::clicked, this, guard([this, code] { chooseLanguage(code); }));
        *b.button = button;
        y += 44;
    }

    cbEULAConfirmation = new QCheckBox(this);
    cbEULAConfirmation->setObjectName(QStringLiteral("cbEULAConfirmation"));
    cbEULAConfirmation->setGeometry(16, 314, 20, 20);
    // Every tick or untick re-runs EvalEnabling so the language buttons follow the box.
    connect(cbEULAConfirmation, &QCheckBox::toggled, this, guard([this] { EvalEnabling(); }));

    lblShowEULA = new ClickableLabel(this);
    lblShowEULA->setObjectName(QStringLiteral("lblShowEULA"));
    // The acceptance is named in all five languages; this text is not translated.
    lblShowEULA->setText(QStringLiteral("<u>Io sottoscrivo, I subscribe, Je souscris, Ich abonnieren, Suscribo EULA</u>"));
    lblShowEULA->setCursor(Qt::PointingHandCursor);
    lblShowEULA->setFocusPolicy(Qt::StrongFocus);
    lblShowEULA->setGeometry(40, 310, 440, 28);
    lblShowEULA->setStyleSheet(
        QStringLiteral("QLabel { color: #0b3d6e; border: 2px solid transparent; border-radius: 3px; padding: 0 4px; }"
                       "QLabel:focus { border-color: #0b3d6e; background: rgba(255, 255, 255, 160); }"));
    connect(lblShowEULA, &ClickableLabel::clicked, this, guard([this] { lblShowEULAClick(); }));

    // Keyboard: accept first, then the languages, the close button last.
    QWidget *order[] = {cbEULAConfirmation, lblShowEULA, btnLinguaIT, btnLinguaEN, btnLinguaFR, btnLinguaDE, btnLinguaES, btnClose};
    // Chains the eight widgets pairwise with seven calls, each widget followed by the next in the
    // list.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    cbEULAConfirmation->setFocus();
    // The box is unchecked at this point, so this disables all five language buttons.
    EvalEnabling();
}

QString TdlgLanguage::Traduzione(const QString &pFormName, const QString &pObjectName, const QString &pISOLanguageCode) const
{
    return m_translations.translate(pFormName, pObjectName, pISOLanguageCode);
}

// Writes to the same Setup key that chooseLanguage and TFormMain read; the result of the write is
// not looked at here.
void TdlgLanguage::SetupLanguage(const QString &pISOLanguageCode)
{
    IniFile::write(m_folders.settingsFile(), QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"), pISOLanguageCode);
}

void TdlgLanguage::chooseLanguage(const QString &code)
{
    QString error;
    const bool saved = IniFile::write(m_folders.settingsFile(), QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"), code, &error);
    // accept() comes before the throw, so the dialog closes as accepted even when the code could
    // not be saved, and the error surfaces afterwards.
    accept();
    // The choice holds for this run; the user learns that the next start will ask again.
    if (!saved)
        throw std::runtime_error((QDir::toNativeSeparators(m_folders.settingsFile()) + QStringLiteral(": ") + error).toStdString());
}

void TdlgLanguage::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred only after the base class has shown the dialog, then relabelled through FormShow.
    centreOnScreen(this);
    guarded([this] { FormShow(); });
}

void TdlgLanguage::FormShow()
{
    // Reopen the translations so the buttons read well even if start-up could not open them.
    // A database that start-up could not open was reported then; it must not keep the
    // translations from coming back, nor be reported a second time.
    guarded([this] {
        // Recorded before the reopen so the handler can tell whether the database was already
        // open.
        const bool wasOpen = m_dm.Translations.isOpen();
        try {
            TModuloDati::openConnection(m_dm.Translations, m_folders.database + TModuloDati::translationsFileName());
            m_dm.activateOpenTables();
        } catch (const DbError &e) {
            // A failure of a database that was open, or of any other file, goes on up; only the
            // translations file that was already closed is put out of use.
            if (wasOpen || e.file() != m_dm.Translations.fileName())
                throw;
            m_dm.putOutOfUse(e.file());
        }
    });
    for (QPushButton *button : {btnLinguaIT, btnLinguaEN, btnLinguaFR, btnLinguaDE, btnLinguaES}) {
        const QString name = button->objectName();
        // For btnLinguaDE the code is DE, so each button asks for its own text in the language it
        // names.
        const QString code = name.right(2);
        button->setText(Traduzione(TextForms::Main, name, code));
        // The hint key is the object name with Hint appended, for example btnLinguaDEHint.
        button->setToolTip(Traduzione(TextForms::Main, name + QStringLiteral("Hint"), code));
    }
}

void TdlgLanguage::EvalEnabling()
{
    // All five follow the one box, so there is no state in which only some languages can be
    // chosen.
    const bool accepted = cbEULAConfirmation->isChecked();
    for (QPushButton *button : {btnLinguaIT, btnLinguaEN, btnLinguaFR, btnLinguaDE, btnLinguaES})
        button->setEnabled(accepted);
}

void TdlgLanguage::lblShowEULAClick()
{
    const QString path = eulaDocumentPath(m_folders.programFiles);
    // On a first start no language is chosen yet: English reads better than a bracketed key.
    QString language = m_currentLanguage ? m_currentLanguage() : QString();
    if (language.isEmpty())
        language = QStringLiteral("EN");
    // Captures language by reference, so both calls below use the language settled above.
    const auto message = [&](const QString &key, const QString &suffix) { showTranslatedMessage(m_translations, language, key, suffix); };
    if (!QFileInfo::exists(path)) {
        message(MessageKeys::FileNotFound, QString());
        return;
    }
    // A nonzero result from the document service is shown with its number appended to the message.
    const int result = Services::documents().open(path);
    if (result != 0)
        message(MessageKeys::ShellExecuteError, QString::number(result));
}

void TdlgLanguage::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    if (!m_background.isNull()) {
        // The picture is stretched over the whole 494×350 rectangle.
        p.drawPixmap(rect(), m_background);
    } else {
        // Without a picture, a vertical gradient from blue at the top to pale grey at the bottom,
        // so the white close icon still reads.
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x1f, 0x5f, 0x99));
        g.setColorAt(1, QColor(0xe8, 0xee, 0xf4));
        p.fillRect(rect(), g);
    }
    QDialog::paintEvent(event);
}
