#pragma once

#include "app/folders.h"
#include "app/singleinstance.h"
#include "data/dberror.h"
#include "data/modulodati.h"
#include "i18n/owntexts.h"
#include "i18n/translation.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct NumberRule;
struct SqlText;

// The command line: one table of commands, each with its own table of options, run on the
// program's Data/ folder through the same core functions the windows call.
namespace Cli {

enum Status { Done = 0, BadUsage = 2, DataFailure = 3 };

// Ends a command with its status and one line for stderr.
struct Failure {
    Status status;
    QString message;
};

struct Option {
    QString name; // without the leading "--"
    QString value; // what it takes, for the help
    QString help;
};

class Context;

struct Command {
    QStringList words; // e.g. {"size", "busbars"}
    QString arguments; // synopsis of the plain arguments, e.g. "CODE" or "[CODE]"
    int minArguments = 0;
    int maxArguments = 0;
    QList<Option> options;
    QString summary;
    std::function<void(Context &)> run;
};

// Every command, in the order the help lists them.
const QList<Command> &commands();

// What one run of a command works with: its options, the data module and the output form.
class Context {
public:
    explicit Context(const Command &command);

    const Command &command;
    QString language = QStringLiteral("EN");
    QString variantOption;
    bool json = false;
    bool csv = false; // lists as RFC 4180 comma-separated values with a header of column names
    QHash<QString, QString> options;
    QStringList arguments;

    ProgramFolders folders;
    TModuloDati dm;
    TranslationLookup lookup;

    void openDatabases();
    // The variant prices are read from: the --variant option, else the stored one.
    QString variant();
    QString storedVariant();

    std::optional<QString> option(const QString &name) const;
    QString commandName() const { return command.words.join(QLatin1Char(' ')); }

    void requireCatalog();
    void requireEstimate();
    // Basket writes wait for no one: while the program's window runs they are refused.
    void requireWindowClosed();

    QString own(const OwnText &text) const;
    // A message of the program's windows, in the chosen language, on stderr.
    void warn(const QString &messageKey);
    void note(const QString &text);

    // Checks of values against what the matching window offers; a refusal ends the command.
    [[noreturn]] void refuse(const QString &option, const QString &value, const QString &accepted) const;
    QString choice(const QString &option, const QString &value, const QStringList &accepted) const;
    double listNumber(const QString &option, const QString &value, const QList<double> &accepted) const;
    int wholeNumber(const QString &option, const QString &value, int minimum, int maximum) const;
    std::optional<double> checkedNumber(const QString &option, const NumberRule &rule) const;
    void needs(const QString &option, bool given, const QString &earlier) const;

    // Output: a readable table, or one JSON document with --json.
    // Gives the number of rows printed.
    qint64 printProducts(const SqlText &sql, const QJsonObject &working, const QString &workingText);
    void printObject(const QJsonObject &object, const QStringList &order);
    void printLine(const QString &text);
    void printDataSet(DataSet &set, const QString &listName, const QStringList &tableColumns, const QStringList &skipPrefixes,
                      const QString &priceColumn, const QJsonObject &working, const QString &workingText);

private:
    qint64 printRows(struct RowSource &source, const QString &listName, const QStringList &tableColumns, const QStringList &skipPrefixes,
                     const QString &priceColumn, const QJsonObject &working, const QString &workingText);
    std::vector<DbError> m_failures;
    std::unique_ptr<BasketGuard> m_guard;
    void requireDatabase(const QString &file, bool open);
};

// Parses and runs a command line (without the program name); gives the exit status.
int run(const QStringList &arguments);

// Qt's own notes (a runtime folder it had to choose, a font it lacks) are not for a script's
// reader: stderr keeps the one line of a failure and the program's warnings.
void quietMessages(QtMsgType type, const QMessageLogContext &context, const QString &message);

// The export command. quadrelo-cli hands it over to quadrelo-cli-report, in the same process
// (exec), with the command line as main was given it; quadrelo-cli-report writes the file.
void exportReport(Context &c);
void keepCommandLine(char **argv);

// Texts of the command line, in the chosen language.
namespace Texts {
inline constexpr OwnText UnknownCommand{"CliUnknownCommand", "Unknown command \"%1\". Commands: %2."};
inline constexpr OwnText UnknownOption{"CliUnknownOption", "Unknown option %1 for \"%2\". Options: %3."};
inline constexpr OwnText MissingValue{"CliMissingValue", "The option %1 needs a value."};
inline constexpr OwnText NotAccepted{"CliNotAccepted", "%1 %2 is not accepted here. Accepted: %3."};
inline constexpr OwnText NothingAccepted{"CliNothingAccepted", "%1 %2 is not accepted: the catalog offers no value for the inputs given."};
inline constexpr OwnText NeedsEarlier{"CliNeedsEarlier", "%1 needs %2."};
inline constexpr OwnText ArgumentCount{"CliArgumentCount", "\"%1\" takes %2."};
inline constexpr OwnText NoArguments{"CliNoArguments", "no further words"};
inline constexpr OwnText WholeNumbers{"CliWholeNumbers", "a whole number from %1 to %2"};
inline constexpr OwnText Decimals{"CliDecimals", "a number from %1 to %2 with at most %3 decimals"};
inline constexpr OwnText WindowRunning{"CliWindowRunning",
                                       "The QUADRELO window is running: close it before changing the basket from the command line."};
inline constexpr OwnText SearchTooLong{"CliSearchTooLong", "A search text has at most %1 characters."};
inline constexpr OwnText CommandRunning{"CliCommandRunning",
                                        "Another quadrelo-cli command is changing the basket: try again once it has finished."};
inline constexpr OwnText NoProduct{"CliNoProduct", "The catalog has no product with code %1: nothing was added."};
inline constexpr OwnText NoLine{"CliNoLine", "The basket has no line %1: nothing was deleted."};
inline constexpr OwnText NoQuotation{"CliNoQuotation",
                                     "The priced quotation is not offered for this catalog's market: export the material list instead."};
inline constexpr OwnText CannotWrite{"CliCannotWrite", "%1 could not be written: %2"};
inline constexpr OwnText NeedsOutput{"CliNeedsOutput", "export needs -o FILE."};
// Captions of list columns no grid of the window shows.
inline constexpr OwnText CaptionGroup{"CliCaptionGroup", "Group"};
inline constexpr OwnText CaptionFamily{"CliCaptionFamily", "Family"};
inline constexpr OwnText CaptionDescription{"CliCaptionDescription", "Description"};
} // namespace Texts

} // namespace Cli
