#pragma once

// What the window tests add to the core's fixtures: message boxes and documents recorded instead of
// shown, a hand on the next modal dialog, and the program's windows on a folder of our own.
#include "support.h"
#include "windowprobe.h"

#include "help/documents.h"
#include "ui/common/messageservice.h"
#include "ui/mainwindow/programwindows.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// Records every message box instead of showing it; answers with a fixed result.
class RecordingMessages : public MessageService {
public:
    struct Shown {
        MessageKind kind;
        MessageButtons buttons;
        QString text;
    };
    RecordingMessages() { Services::setMessages(this); }
    ~RecordingMessages() override { Services::setMessages(nullptr); }
    MessageResult show(MessageKind kind, MessageButtons buttons, const QString &text) override
    {
        shown.push_back({kind, buttons, text});
        return answer;
    }
    std::vector<Shown> shown;
    MessageResult answer = MessageResult::Ok;
};

// Records the documents the program asks the desktop to open.
class RecordingDocuments : public DocumentOpener {
public:
    RecordingDocuments() { Services::setDocuments(this); }
    ~RecordingDocuments() override { Services::setDocuments(nullptr); }
    int open(const QString &path) override
    {
        opened << path;
        return result;
    }
    int openAtPage(const QString &path, int page) override
    {
        opened << path + QStringLiteral("#page=") + QString::number(page);
        return result;
    }
    QStringList opened;
    int result = 0;
};

// Runs f as soon as the next modal dialog is running, as a user would act on it; waits no longer
// than the returned object lives.
[[nodiscard]] std::unique_ptr<QObject> whenModalShown(std::function<void()> f);

class TModuloDati;
class TFormMain;
class TdlgLanguage;
class TdlgCalc;
class TdlgAbout;
class TdlgZoom;

// The program's windows on a folder, built as the program builds them.
struct Program {
    explicit Program(const QString &folder);
    ~Program();
    std::unique_ptr<TModuloDati> dm;
    std::unique_ptr<ProgramWindows> windows;
    TFormMain *main;
    // Made on first use, as the program makes them.
    TdlgLanguage *language() const;
    TdlgCalc *calc() const;
    TdlgAbout *about() const;
    TdlgZoom *zoom() const;
};
