// The main window's estimate documents: open, save, save as, the recent list, the title's name
// and modified mark, and the estimate's details.
#include "ui/mainwindow/formmain.h"

#include "basket/basketstore.h"
#include "basket/estimatefile.h"
#include "data/modulodati.h"
#include "i18n/owntexts.h"
#include "ui/basket/basketpage.h"
#include "ui/basket/dlgestimatedetails.h"
#include "ui/common/datagridmodel.h"
#include "ui/common/errorhandler.h"
#include "ui/common/filechooser.h"
#include "ui/common/messageservice.h"
#include "ui/mainwindow/ribbon.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

namespace EstimateTexts {
inline constexpr OwnText Open{"ActionOpenEstimate", "Open estimate…"};
inline constexpr OwnText Save{"ActionSaveEstimate", "Save estimate"};
inline constexpr OwnText SaveAs{"ActionSaveEstimateAs", "Save estimate as…"};
inline constexpr OwnText Recent{"SubItemRecentEstimates", "Recent estimates"};
inline constexpr OwnText NoRecent{"lblNoRecentEstimates", "No recent estimates"};
inline constexpr OwnText Filter{"lblEstimateFilter", "QUADRELO estimates (*.qest)"};
inline constexpr OwnText UnsavedNamed{"msgEstimateUnsaved", "The basket has changes that are not saved in %1. Save them first?"};
inline constexpr OwnText UnsavedNew{"msgBasketUnsaved", "The basket has changes that are not saved in an estimate. Save them first?"};
inline constexpr OwnText Untitled{"lblEstimateUntitled", "New estimate"};
} // namespace EstimateTexts

namespace {

// Compares the suffix without regard to case. "Offer" becomes "Offer." plus Estimate::FileSuffix.
// "Offer.v2" has the suffix v2, so it also gets the suffix added.
QString withSuffix(const QString &path)
{
    return QFileInfo(path).suffix().compare(Estimate::FileSuffix, Qt::CaseInsensitive) == 0
               ? path
               : path + QLatin1Char('.') + Estimate::FileSuffix;
}

} // namespace

void TFormMain::buildEstimateMenu(QMenu *appMenu)
{
    ActionOpen = makeAction(QStringLiteral("ActionOpen"), QStringLiteral("open_estimate"), [this] { ActionOpenExecute(); });
    ActionOpen->setShortcut(QKeySequence::Open);
    ActionSave = makeAction(QStringLiteral("ActionSave"), QStringLiteral("save_estimate"), [this] { ActionSaveExecute(); });
    ActionSave->setShortcut(QKeySequence::Save);
    ActionSaveAs = makeAction(QStringLiteral("ActionSaveAs"), QString(), [this] { ActionSaveAsExecute(); });
    ActionSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    appMenu->addAction(ActionOpen);
    // The recent submenu starts without a title. applyEstimateTexts sets it together with the
    // action texts.
    SubItemRecent = appMenu->addMenu(QString());
    SubItemRecent->setObjectName(QStringLiteral("SubItemRecent"));
    appMenu->addAction(ActionSave);
    appMenu->addAction(ActionSaveAs);
    // The shortcuts work from anywhere in the window, not only with the menu open.
    addAction(ActionOpen);
    addAction(ActionSave);
    addAction(ActionSaveAs);

    // A single-shot timer with zero delay merges a burst of basket model signals into one title
    // update, run once control returns to the event loop.
    m_estimateWatch = new QTimer(this);
    m_estimateWatch->setSingleShot(true);
    m_estimateWatch->setInterval(0);
    connect(m_estimateWatch, &QTimer::timeout, this, guard([this] { updateEstimateTitle(); }));
}

void TFormMain::watchBasketForEstimate()
{
    // Every reset, edit, insert or removal in the basket model restarts the timer.
    const auto changed = [this] { m_estimateWatch->start(); };
    connect(m_basketModel, &QAbstractItemModel::modelReset, this, changed);
    connect(m_basketModel, &QAbstractItemModel::dataChanged, this, changed);
    connect(m_basketModel, &QAbstractItemModel::rowsInserted, this, changed);
    connect(m_basketModel, &QAbstractItemModel::rowsRemoved, this, changed);
}

void TFormMain::applyEstimateTexts()
{
    const auto own = [this](const OwnText &t) { return ownText(m_translations, t, m_state.language()); };
    ActionOpen->setText(own(EstimateTexts::Open));
    ActionSave->setText(own(EstimateTexts::Save));
    ActionSaveAs->setText(own(EstimateTexts::SaveAs));
    SubItemRecent->setTitle(own(EstimateTexts::Recent));
    refreshRecentMenu();
    updateEstimateTitle();
}

void TFormMain::refreshRecentMenu()
{
    // The menu is rebuilt from the settings file each time, so entries added or forgotten
    // elsewhere show up.
    SubItemRecent->clear();
    const QStringList files = Estimate::recentFiles(m_folders.settingsFile());
    if (files.isEmpty()) {
        QAction *none = SubItemRecent->addAction(ownText(m_translations, EstimateTexts::NoRecent, m_state.language()));
        none->setEnabled(false);
        return;
    }
    for (int i = 0; i < files.size(); ++i) {
        const QString file = files[i];
        // The first eight get a digit to choose them by.
        QAction *a = SubItemRecent->addAction(QStringLiteral("&%1  %2").arg(i + 1).arg(QFileInfo(file).completeBaseName()));
        a->setObjectName(QStringLiteral("RecentEstimate%1").arg(i + 1));
        a->setToolTip(QDir::toNativeSeparators(file));
        a->setStatusTip(QDir::toNativeSeparators(file));
        // The path is captured by value, so each entry keeps its own file after the loop ends.
        connect(a, &QAction::triggered, this, guard([this, file] { openEstimateFile(file); }));
    }
}

bool TFormMain::estimateModified()
{
    // Without the estimate database or an active detail table, nothing can be modified, and no
    // unsaved-changes prompt appears.
    if (!m_dm.ZEstimate.isOpen() || !m_dm.tblDettaglio->isActive())
        return false;
    const QByteArray now = Estimate::fingerprint(m_dm);
    if (m_estimate.fingerprint.isEmpty()) // never saved nor opened: only an empty basket is clean
        return Basket::lineCount(m_dm) > 0 || !Estimate::readDetails(m_dm).isEmpty();
    // Otherwise the basket is modified exactly when its fingerprint differs from the one taken at
    // the last save or open.
    return now != m_estimate.fingerprint;
}

void TFormMain::updateEstimateTitle()
{
    const QString name = m_estimate.file.isEmpty() ? ownText(m_translations, EstimateTexts::Untitled, m_state.language())
                                                   : QFileInfo(m_estimate.file).completeBaseName();
    // "[*]" is where Qt shows the modified mark that setWindowModified switches on.
    setWindowTitle(name + QStringLiteral("[*] — QUADRELO"));
    setWindowModified(estimateModified());
}

void TFormMain::rememberEstimate(const QString &file)
{
    // The fingerprint is taken after the save, open or new basket, so that state counts as
    // unmodified. An empty file name marks an untitled estimate.
    m_estimate = {file, Estimate::fingerprint(m_dm)};
    const QString settings = m_folders.settingsFile();
    Estimate::writeRecord(settings, m_estimate);
    // Untitled estimates are recorded but never added to the recent list.
    if (!file.isEmpty())
        Estimate::rememberRecent(settings, file);
    refreshRecentMenu();
    updateEstimateTitle();
}

bool TFormMain::confirmUnsavedEstimate()
{
    if (!estimateModified())
        return true;
    const QString text =
        m_estimate.file.isEmpty()
            ? ownText(m_translations, EstimateTexts::UnsavedNew, m_state.language())
            : ownText(m_translations, EstimateTexts::UnsavedNamed, m_state.language()).arg(QFileInfo(m_estimate.file).completeBaseName());
    switch (Services::messages().show(MessageKind::Confirmation, MessageButtons::SaveDiscardCancel, text)) {
    case MessageResult::Save:
        // For an untitled estimate, Save opens the save-as dialog. Cancelling it or failing to
        // save returns false, so the caller stops.
        return m_estimate.file.isEmpty() ? saveEstimateAs() : saveEstimateTo(m_estimate.file);
    case MessageResult::Discard:
        return true;
    default:
        // Cancel, and any other answer, keeps the basket and stops the caller.
        return false;
    }
}

bool TFormMain::saveEstimateTo(const QString &file)
{
    QString error;
    Estimate::Problem p = Estimate::Problem::None;
    {
        const BusyCursor busy;
        p = Estimate::save(m_dm, file, &error);
    }
    // On failure m_estimate is not touched, so the basket still counts as modified.
    if (p != Estimate::Problem::None) {
        Services::messages().show(MessageKind::Error, MessageButtons::Ok,
                                  ownText(m_translations, Estimate::problemText(p), m_state.language()).arg(error));
        return false;
    }
    rememberEstimate(file);
    return true;
}

bool TFormMain::saveEstimateAs()
{
    // New estimates start in the user files folder. Others start in the current file's folder.
    const QString folder = m_estimate.file.isEmpty() ? m_folders.userFiles : QFileInfo(m_estimate.file).absolutePath();
    const Estimate::Details details = Estimate::readDetails(m_dm);
    QString proposed = QFileInfo(m_estimate.file).completeBaseName();
    if (m_estimate.file.isEmpty())
        proposed = (details.reference.trimmed() + QLatin1Char(' ') + details.customer.trimmed()).trimmed();
    // A slash would read as a folder separator, so it becomes a dash.
    proposed.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (proposed.trimmed().isEmpty())
        proposed = ownText(m_translations, EstimateTexts::Untitled, m_state.language());
    const QString chosen = Services::saveFiles().chooseDocumentFile(this, QDir(folder).filePath(withSuffix(proposed)),
                                                                    ownText(m_translations, EstimateTexts::Filter, m_state.language()));
    if (chosen.isEmpty())
        return false;
    // The suffix is applied again in case the chosen name lacks it.
    return saveEstimateTo(withSuffix(QFileInfo(chosen).absoluteFilePath()));
}

void TFormMain::ActionSaveExecute()
{
    if (m_estimate.file.isEmpty())
        saveEstimateAs();
    else
        saveEstimateTo(m_estimate.file);
}

void TFormMain::ActionSaveAsExecute()
{
    saveEstimateAs();
}

void TFormMain::ActionOpenExecute()
{
    const QString folder = m_estimate.file.isEmpty() ? m_folders.userFiles : QFileInfo(m_estimate.file).absolutePath();
    const QString chosen =
        Services::saveFiles().chooseOpenFile(this, folder, ownText(m_translations, EstimateTexts::Filter, m_state.language()));
    if (!chosen.isEmpty())
        openEstimateFile(chosen);
}

void TFormMain::openEstimateFile(const QString &path)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    // A missing file is reported and removed from the recent list before the user is asked about
    // unsaved changes.
    if (!QFileInfo::exists(file)) {
        Services::messages().show(MessageKind::Error, MessageButtons::Ok,
                                  ownText(m_translations, Estimate::problemText(Estimate::Problem::Missing), m_state.language())
                                      .arg(QDir::toNativeSeparators(file)));
        Estimate::forgetRecent(m_folders.settingsFile(), file);
        refreshRecentMenu();
        return;
    }
    // The unsaved-changes prompt comes only once the file exists, and declining it leaves the
    // basket as it was.
    if (!confirmUnsavedEstimate())
        return;
    QString error;
    Estimate::Problem p = Estimate::Problem::None;
    {
        const BusyCursor busy;
        p = Estimate::open(m_dm, file, m_folders.estimateFile(), &error);
    }
    // The button is refreshed even on failure, because open may already have changed the basket.
    updateEmptyBasketButton();
    if (p != Estimate::Problem::None) {
        Services::messages().show(MessageKind::Error, MessageButtons::Ok,
                                  ownText(m_translations, Estimate::problemText(p), m_state.language())
                                      .arg(p == Estimate::Problem::WriteFailed ? error : QDir::toNativeSeparators(file)));
        return;
    }
    // Descriptions are refreshed before rememberEstimate takes the fingerprint.
    RefreshBasketDescriptions(m_state.language()); // saved in another language, shown in this one
    rememberEstimate(file);
    PageControlProductsBasket->setCurrentWidget(cxTabSheetBasket);
}

void TFormMain::estimateStarted()
{
    rememberEstimate(QString());
}

void TFormMain::ActionEstimateDetailsExecute()
{
    Estimate::Details details = Estimate::readDetails(m_dm);
    // A missing reference is proposed from the last one used, and a missing date becomes today.
    if (details.reference.isEmpty())
        details.reference = Estimate::nextReference(Estimate::lastReference(m_folders.settingsFile()));
    if (!details.date.isValid())
        details.date = QDate::currentDate();
    TdlgEstimateDetails dialog(m_translations, m_state.language(), details, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Estimate::writeDetails(m_dm, dialog.details());
    // The reference accepted here becomes the base for the next proposal.
    Estimate::rememberReference(m_folders.settingsFile(), dialog.details().reference);
    updateEstimateTitle();
}
