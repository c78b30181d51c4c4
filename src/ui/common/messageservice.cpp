/*
 * Implements the message boxes and the replaceable desktop services. show builds an
 * application-modal box that centres itself when shown, maps the message kind to an icon and the
 * button set to standard buttons, and turns the clicked button back into a MessageResult. messages
 * and documents return an installed replacement, or else a static default. The default document
 * opener shows a busy cursor around each desktop call. The file also loads Qt's own translations
 * and provides the busy-cursor guard.
 */
#include "ui/common/messageservice.h"

#include "help/documents.h"
#include "i18n/translation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>

namespace {
// A message box centred on the screen once it knows its size.
class CentredMessageBox : public QMessageBox {
protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        centreOnScreen(this);
    }
};
} // namespace

MessageResult BoxMessageService::show(MessageKind kind, MessageButtons buttons, const QString &text)
{
    CentredMessageBox box;
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(QStringLiteral("QUADRELO"));
    switch (kind) {
    case MessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageKind::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    }
    box.setText(text);
    if (buttons == MessageButtons::SaveDiscardCancel) {
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        const int r = box.exec();
        // Any other result, such as Escape or closing the box, counts as Cancel.
        return r == QMessageBox::Save ? MessageResult::Save : r == QMessageBox::Discard ? MessageResult::Discard : MessageResult::Cancel;
    }
    // Every button set other than Ok is a Yes/No question; only YesNoDefaultNo makes No the
    // default.
    const bool question = buttons != MessageButtons::Ok;
    if (question) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(buttons == MessageButtons::YesNoDefaultNo ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int r = box.exec();
    if (question)
        return r == QMessageBox::Yes ? MessageResult::Yes : MessageResult::No;
    return MessageResult::Ok;
}

namespace Services {
namespace {
MessageService *g_messages = nullptr;
DocumentOpener *g_documents = nullptr;
} // namespace

MessageService &messages()
{
    static BoxMessageService real;
    // An installed service is never owned or deleted here and must outlive its installation.
    return g_messages ? *g_messages : real;
}

void setMessages(MessageService *service)
{
    g_messages = service;
}

// The desktop's opener, with the busy cursor while the desktop is asked.
class BusyDocumentOpener : public DesktopDocumentOpener {
public:
    int open(const QString &path) override
    {
        const BusyCursor busy;
        return DesktopDocumentOpener::open(path);
    }
    int openAtPage(const QString &path, int page) override
    {
        const BusyCursor busy;
        return DesktopDocumentOpener::openAtPage(path, page);
    }
};

DocumentOpener &documents()
{
    static BusyDocumentOpener real;
    return g_documents ? *g_documents : real;
}

void setDocuments(DocumentOpener *opener)
{
    g_documents = opener;
}
} // namespace Services

MessageResult showMessage(const QString &key, const QString &text)
{
    const MessageSpec box = messageSpec(key);
    return Services::messages().show(box.kind, box.buttons, text);
}

MessageResult showTranslatedMessage(const TranslationLookup &lookup, const QString &language, const QString &key, const QString &suffix)
{
    QString text = lookup.translate(QStringLiteral("MainForm"), key, language);
    if (!suffix.isEmpty())
        text += QLatin1Char(' ') + suffix;
    return showMessage(key, text);
}

void centreOnScreen(QWidget *window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void installToolkitTranslations(const QString &languageCode)
{
    // Only one toolkit translator is kept: each call removes and deletes the previous one before
    // loading the new language.
    static QTranslator *translator = nullptr;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    const QString lang = languageCode.toLower();
    // An empty code or English needs no toolkit translation.
    if (lang.isEmpty() || lang == QLatin1String("en"))
        return;
    auto *t = new QTranslator(qApp);
    // A language with no Qt translation file leaves no translator installed, so standard buttons
    // stay in English.
    if (t->load(QStringLiteral("qtbase_") + lang, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(t);
        translator = t;
    } else {
        delete t;
    }
}

BusyCursor::BusyCursor()
{
    // Qt stacks override cursors, so each BusyCursor must be destroyed to restore the cursor it
    // covered.
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}
