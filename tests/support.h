#pragma once

#include "help/documents.h"
#include "ui/common/messageservice.h"
#include "ui/mainwindow/programwindows.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// A program folder with Data/Database/ holding small databases built from SQL.
class ProgramFolderFixture {
public:
    ProgramFolderFixture();
    QString path() const; // with trailing separator
    QString databaseFolder() const;
    // Creates the three databases with their schema, then runs the scripts on them.
    void createDatabases(const QString &catalogSql = {}, const QString &translationsSql = {}, const QString &estimateSql = {});
    void writeFile(const QString &relativePath, const QByteArray &content);
    QString settingsFile() const { return path() + QStringLiteral("Quadrelo.ini"); }

private:
    QTemporaryDir m_dir;
};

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

// The program as start-up creates it, on a folder of our own.
// The program's windows on a folder, built as the program builds them.
struct Program {
    explicit Program(const QString &folder);
    ~Program();
    std::unique_ptr<TModuloDati> dm;
    std::unique_ptr<ProgramWindows> windows;
    TFormMain *main;
    TdlgLanguage *language;
    TdlgCalc *calc;
    TdlgAbout *about;
    TdlgZoom *zoom;
};

// A tiny catalog: three families, groups with descriptions "<group> <language>", a few products.
QString catalogFixtureSql();

// Translations used by the start-up tests: a few texts in every language.
QString sampleTranslationsSql();

#include <ostream>
// Readable QString values in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
