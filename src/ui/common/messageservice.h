#pragma once

#include "i18n/messages.h"

#include <QString>

class QWidget;

// Shows modal message boxes. Tests install their own to answer and to see what was shown.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MessageResult show(MessageKind kind, MessageButtons buttons, const QString &text) = 0;
};

class BoxMessageService : public MessageService {
public:
    MessageResult show(MessageKind kind, MessageButtons buttons, const QString &text) override;
};

class DocumentOpener;

// The program's replaceable services; each falls back to the real desktop one.
namespace Services {
MessageService &messages();
void setMessages(MessageService *service); // nullptr restores the default
DocumentOpener &documents();
void setDocuments(DocumentOpener *opener);
} // namespace Services

// Shows a message by its key: the box kind and buttons are those fixed for the key.
MessageResult showMessage(const QString &key, const QString &text);

class TranslationLookup;
// The same, with the text looked up under "MainForm" in the language; a suffix follows a blank.
MessageResult showTranslatedMessage(const TranslationLookup &lookup, const QString &language, const QString &key,
                                    const QString &suffix = QString());

// The busy cursor for as long as it lives; give it back (end its scope) before any message.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// Moves a window to the middle of the screen.
void centreOnScreen(QWidget *window);

// Loads Qt's own translations so that standard buttons read in the interface language.
void installToolkitTranslations(const QString &languageCode);
