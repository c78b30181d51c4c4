/*
 * Runs the quadrelo-cli command line. run splits the arguments into command words, options and the
 * common --lang, --variant, --json, --csv and --help. It picks the command whose words match the
 * most leading words and hands it a Context. The Context opens the databases, carries the
 * language, variant and options, checks option values, and throws Failure with an exit status; run
 * turns that into one message on stderr. Lists reach printRows through a RowSource, either a
 * DataSet already read or an SQLite statement stepped row by row, and leave as a table, CSV or
 * JSON through Utf8Out straight to stdout.
 */
#include "cli/cli.h"

#include "app/inifile.h"
#include "basket/basketcolumns.h"
#include "basket/basketstore.h"
#include "basket/coppervariants.h"
#include "basket/environment.h"
#include "calc/numberinput.h"
#include "catalog/gridcolumns.h"
#include "catalog/productlist.h"
#include "i18n/dberrortexts.h"
#include "i18n/mainformtexts.h"
#include "i18n/owntexts.h"
#include "i18n/systemlanguage.h"
#include "sizing/rules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QTextStream>

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Cli {

namespace {

QTextStream &out()
{
    // Made on first use and kept for the run; text it holds must be flushed before stdout is
    // written by other means, which Utf8Out and runImportTool both do.
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

QString cellText(const QJsonValue &v, bool price)
{
    // A missing or null value shows as empty text rather than "null".
    if (v.isNull() || v.isUndefined())
        return QString();
    // A price keeps two decimals, so 12.5 shows as "12.50"; any other number goes through
    // Sizing::realText.
    if (v.isDouble())
        return price ? QString::number(v.toDouble(), 'f', 2) : Sizing::realText(v.toDouble());
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return v.toString();
}

// A table for people: columns padded to the widest cell of the rows it was sized on, numbers to
// the right; on a terminal every line is cut to its width.
class TableWriter {
public:
    // Widths start at the header lengths and grow to the longest cell of each given row, counted
    // in UTF-16 units; every row needs at least as many cells as there are headers.
    TableWriter(const QStringList &headers, const QList<QStringList> &rows, const QList<bool> &right, int width)
        : m_headers(headers), m_right(right), m_width(width)
    {
        for (const QString &h : headers)
            m_widths << int(h.size());
        for (const QStringList &row : rows)
            for (int c = 0; c < headers.size(); ++c)
                m_widths[c] = std::max(m_widths[c], int(row[c].size()));
    }
    void writeHeader(std::string &to) { writeLine(m_headers, to); }
    void writeLine(const QStringList &line, std::string &to)
    {
        QString text;
        for (int c = 0; c < line.size(); ++c) {
            if (c > 0)
                text += QStringLiteral("  ");
            text += m_right[c] ? line[c].rightJustified(m_widths[c]) : line[c].leftJustified(m_widths[c]);
        }
        // The padding of the last column would only add trailing blanks, so they are dropped.
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        // A width of 0 means no cutting; otherwise a longer line keeps width - 1 characters plus
        // an ellipsis, so 100 characters at width 80 become 79 and "…".
        if (m_width > 0 && text.size() > m_width)
            text = text.left(m_width - 1) + QChar(0x2026);
        to += text.toStdString();
        to += '\n';
    }

private:
    QStringList m_headers;
    QList<bool> m_right;
    int m_width;
    QList<int> m_widths;
};

// A column of a list as the window's grids show it: their caption in the language and their
// format of numbers; a column no grid shows keeps its name and a plain format.
struct ShownColumn {
    QString caption;
    ColumnFormat format = ColumnFormat::Plain;
};

// Looks a field up by the name the grids use, so "Prezzo" is found as the "Listino" column. The
// product grid is searched before the basket grid. Each matching column sets the format until one
// yields a caption, and that first caption is kept. A fixed caption is used as it stands;
// otherwise the caption is the translation of the grid column's full name, prefix plus ending.
ShownColumn shownColumn(const QString &field, const TranslationLookup &lookup, const QString &language)
{
    const QString name = field == QLatin1String("Prezzo") ? QStringLiteral("Listino") : field;
    const auto translated = [&](const QString &target) {
        for (const TextRow &row : mainFormTextRows())
            for (const TextTarget &t : row.targets)
                if (t.object == target && t.property == TextProperty::Caption) {
                    // A translations file without the caption: the column's own name, not "[key]".
                    const QString text = lookup.translate(row.form, row.key, language);
                    // translate answers the fallback text when the key is missing; turning it into
                    // empty leaves the field name as caption.
                    return text == TranslationLookup::fallback(row.key) ? QString() : text;
                }
        return QString();
    };
    const std::pair<const QList<GridColumn> *, QString> grids[] = {{&productColumns(), ProductColumnPrefix},
                                                                   {&basketColumns(), QStringLiteral("GridBasketDBTableView1")}};
    // Until a caption is found, the field name itself is the caption.
    ShownColumn shown{field, ColumnFormat::Plain};
    bool captioned = false;
    for (const auto &[columns, prefix] : grids)
        for (const GridColumn &c : *columns)
            if (!captioned && c.name.compare(name, Qt::CaseInsensitive) == 0) {
                const QString caption = c.caption.isEmpty() ? translated(prefix + c.name) : c.caption;
                shown.format = c.format;
                if (!caption.isEmpty()) {
                    shown.caption = caption;
                    captioned = true;
                }
            }
    // Three fields that no grid captions get the program's own texts; any other uncaptioned field
    // keeps its name.
    if (!captioned)
        for (const auto &[key, text] : {std::pair{"Gruppo", &Texts::CaptionGroup}, std::pair{"Famiglia", &Texts::CaptionFamily},
                                        std::pair{"DesFamiglia", &Texts::CaptionDescription}})
            if (field == QLatin1String(key))
                shown.caption = ownText(lookup, *text, language);
    return shown;
}

void printJson(const QJsonObject &object)
{
    out() << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

QString optionList(const Command &command)
{
    // The command's own options come first, then the common ones; the list appears in the
    // unknown-option message.
    QStringList names;
    for (const Option &o : command.options)
        names << QStringLiteral("--") + o.name;
    names << QStringLiteral("--lang") << QStringLiteral("--variant") << QStringLiteral("--json") << QStringLiteral("--help");
    return names.join(QStringLiteral(", "));
}

QString synopsis(const Command &command)
{
    // The command words joined by spaces, then the argument placeholder, then each option in
    // brackets with its value placeholder, as "[--name VALUE]".
    QString s = QStringLiteral("quadrelo-cli ") + command.words.join(QLatin1Char(' '));
    if (!command.arguments.isEmpty())
        s += QLatin1Char(' ') + command.arguments;
    for (const Option &o : command.options)
        s += QStringLiteral(" [--") + o.name + (o.value.isEmpty() ? QString() : QLatin1Char(' ') + o.value) + QLatin1Char(']');
    return s;
}

const char *commonHelp = "Common options, anywhere on the line:\n"
                         "  --lang IT|EN|FR|DE|ES  language of descriptions and messages (default: the settings file, else EN)\n"
                         "  --variant CODE         copper variant of the prices (default: the stored one)\n"
                         "  --json                 one JSON document on stdout instead of a table\n"
                         "  --help                 this help\n"
                         "Exit status: 0 done, 2 bad usage, 3 data error.\n";

void printOverview(QTextStream &s, const QString &prefix)
{
    // With a prefix, only the commands whose first word equals it are listed; each entry is padded
    // to 26 characters, and a longer one is not cut.
    s << "Usage: quadrelo-cli " << (prefix.isEmpty() ? QStringLiteral("COMMAND") : prefix + QStringLiteral(" COMMAND"))
      << " [options]\n\nCommands:\n";
    for (const Command &c : commands()) {
        const QString words = c.words.join(QLatin1Char(' '));
        if (!prefix.isEmpty() && c.words.first() != prefix)
            continue;
        s << "  " << (words + (c.arguments.isEmpty() ? QString() : QLatin1Char(' ') + c.arguments)).leftJustified(26) << ' ' << c.summary
          << '\n';
    }
    s << '\n' << commonHelp;
}

void printCommandHelp(const Command &c)
{
    out() << "Usage: " << synopsis(c) << "\n\n" << c.summary << '\n';
    if (!c.options.isEmpty()) {
        out() << "\nOptions:\n";
        for (const Option &o : c.options)
            out() << "  "
                  << (QStringLiteral("--") + o.name + (o.value.isEmpty() ? QString() : QLatin1Char(' ') + o.value)).leftJustified(24) << ' '
                  << o.help << '\n';
    }
    out() << '\n' << commonHelp;
}

QString numberText(double v)
{
    return Sizing::realText(v);
}

} // namespace

// ---- Context ----

Context::Context(const Command &c) : command(c)
{
}

void Context::openDatabases()
{
    folders = ProgramFolders::forThisRun();
    // An installed program gives each user a basket of their own, made from the template.
    if (folders.userFilesApart())
        Basket::provideEstimate(folders.estimateTemplateFile(), folders.estimateFile());
    // Failures are kept rather than thrown: a command that needs a file reports them later through
    // requireDatabase, and one that does not can still run.
    m_failures = dm.openEachDatabase(folders.database, folders.estimateFile());
    // Translations come from the table only when it opened; otherwise lookup stays without a
    // table.
    if (dm.tblTranslations->isActive())
        lookup.setTable(dm.tblTranslations);
}

QString Context::variant()
{
    if (!variantOption.isEmpty()) {
        // refuse throws, so an unmatched code never returns and the result is always one of the
        // known codes.
        QString code = CopperVariants::match(variantOption);
        if (code.isEmpty())
            refuse(QStringLiteral("--variant"), variantOption, CopperVariants::codes().join(QStringLiteral(", ")));
        return code;
    }
    return storedVariant();
}

QString Context::storedVariant()
{
    // An inactive environment table gives default values and leaves the choice to choiceInForce.
    const EnvironmentValues env = dm.tblAmbiente->isActive() ? EnvironmentValues::read(*dm.tblAmbiente) : EnvironmentValues();
    return CopperVariants::choiceInForce(folders, env.varianteRame);
}

std::optional<QString> Context::option(const QString &name) const
{
    const auto it = options.constFind(name);
    if (it == options.constEnd())
        return std::nullopt;
    return *it;
}

void Context::requireDatabase(const QString &file, bool open)
{
    // Reports the failure recorded for that file, matched by file name without regard to case.
    // When none was recorded, it reports a generic unavailable error on the folder plus the file
    // name.
    if (open)
        return;
    for (const DbError &e : m_failures)
        if (QFileInfo(e.file()).fileName().compare(file, Qt::CaseInsensitive) == 0)
            throw Failure{DataFailure, describeDbError(e, [this](const OwnText &t) { return own(t); })};
    throw Failure{DataFailure, describeDbError(DbError(DbError::Operation::Unavailable, folders.database + file, QString()),
                                               [this](const OwnText &t) { return own(t); })};
}

void Context::requireCatalog()
{
    requireDatabase(TModuloDati::catalogFileName(), dm.Zentrova.isOpen());
}

void Context::requireEstimate()
{
    // The basket counts as available only with its file open and the detail table active.
    requireDatabase(TModuloDati::estimateFileName(), dm.ZEstimate.isOpen() && dm.tblDettaglio->isActive());
}

void Context::requireWindowClosed()
{
    // The lock beside the basket: command lines wait for each other a while, only the window refuses them.
    bool set = false;
    // QUADRELO_LOCK_WAIT_MS replaces the 10 000 ms wait; a value that is unset or not a number
    // leaves the default. The guard lives in m_guard as long as the Context does, so the lock is
    // held until the command ends.
    const int wait = qEnvironmentVariableIntValue("QUADRELO_LOCK_WAIT_MS", &set);
    m_guard =
        std::make_unique<BasketGuard>(QFileInfo(folders.estimateFile()).absolutePath(), BasketGuard::Role::Command, set ? wait : 10000);
    // The message tells apart the window holding the lock from another command line holding it.
    if (!m_guard->acquired())
        throw Failure{DataFailure, own(m_guard->heldBy() == BasketGuard::Holder::Window ? Texts::WindowRunning : Texts::CommandRunning)};
}

QString Context::own(const OwnText &text) const
{
    return ownText(lookup, text, language);
}

void Context::warn(const QString &messageKey)
{
    note(lookup.translate(QStringLiteral("MainForm"), messageKey, language));
}

void Context::note(const QString &text)
{
    err() << text << '\n';
    err().flush();
}

void Context::refuse(const QString &option, const QString &value, const QString &accepted) const
{
    // Always throws: without an accepted list, the message names only the option and the value.
    if (accepted.isEmpty())
        throw Failure{BadUsage, own(Texts::NothingAccepted).arg(option, value)};
    throw Failure{BadUsage, own(Texts::NotAccepted).arg(option, value, accepted)};
}

QString Context::choice(const QString &option, const QString &value, const QStringList &accepted) const
{
    // The value is trimmed and matched without regard to case, and the answer uses the list's
    // spelling: " en" gives "EN". With no match, refuse throws.
    for (const QString &a : accepted)
        if (a.compare(value.trimmed(), Qt::CaseInsensitive) == 0)
            return a;
    refuse(option, value, accepted.join(QStringLiteral(", ")));
}

double Context::listNumber(const QString &option, const QString &value, const QList<double> &accepted) const
{
    bool ok = false;
    // A parsed number matches a listed one within a relative 1e-9, and never less than 1e-9
    // absolute, and the listed value is returned. For example, "2.5000000001" differs from 2.5 by
    // 1e-10, within 2.5e-9, so it gives 2.5.
    const double v = value.trimmed().toDouble(&ok);
    if (ok)
        for (const double a : accepted)
            if (std::abs(a - v) <= 1e-9 * std::max(1.0, std::abs(a)))
                return a;
    QStringList texts;
    for (const double a : accepted)
        texts << numberText(a);
    texts.removeDuplicates(); // a list may offer a value twice
    refuse(option, value, texts.join(QStringLiteral(", ")));
}

int Context::wholeNumber(const QString &option, const QString &value, int minimum, int maximum) const
{
    // The reader the window's fields use: "-0", "+5" or "5.0" are not whole numbers typed.
    const CheckedNumber n = checkNumber(value.trimmed(), NumberRule{double(minimum), double(maximum), 0});
    if (n.state != CheckedNumber::Acceptable)
        refuse(option, value, own(Texts::WholeNumbers).arg(minimum).arg(maximum));
    // refuse throws for any other state, so the value is read only after checkNumber accepted it.
    return int(*n.value);
}

std::optional<double> Context::checkedNumber(const QString &option, const NumberRule &rule) const
{
    // Options are stored without their leading "--", so "--name" is looked up as "name".
    const std::optional<QString> text = this->option(option.mid(2));
    if (!text)
        return std::nullopt;
    const CheckedNumber n = checkNumber(text->trimmed(), rule);
    if (n.state != CheckedNumber::Acceptable) {
        // The message depends on the rule: a range of whole numbers when no decimals are allowed,
        // otherwise a range plus the number of decimals.
        const QString accepted = rule.decimals == 0
                                     ? own(Texts::WholeNumbers).arg(numberText(rule.minimum), numberText(rule.maximum))
                                     : own(Texts::Decimals).arg(numberText(rule.minimum), numberText(rule.maximum)).arg(rule.decimals);
        refuse(option, *text, accepted);
    }
    return n.value;
}

void Context::needs(const QString &option, bool given, const QString &earlier) const
{
    if (!given)
        throw Failure{BadUsage, own(Texts::NeedsEarlier).arg(option, earlier)};
}

void Context::printObject(const QJsonObject &object, const QStringList &order)
{
    // JSON prints the whole object, with its keys in QJsonObject's sorted order; the table shows
    // only the keys in order, each padded to the longest.
    if (json) {
        printJson(object);
        return;
    }
    int width = 0;
    for (const QString &k : order)
        width = std::max(width, int(k.size()));
    for (const QString &k : order)
        out() << k.leftJustified(width) << "  " << cellText(object.value(k), false) << '\n';
}

void Context::printLine(const QString &text)
{
    out() << text << '\n';
}

// A value of a row as read: numbers as they are, texts as UTF-8 that stays valid until the next
// value is asked for.
struct Cell {
    enum class Kind : quint8 { Null, Integer, Real, Text };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    // Points into the source's own storage; copy it out before asking the source for another cell.
    QByteArrayView text;

    QVariant variant() const
    {
        switch (kind) {
        case Kind::Integer:
            return qlonglong(integer);
        case Kind::Real:
            return real;
        case Kind::Text:
            return QString::fromUtf8(text);
        case Kind::Null:
            break;
        }
        return {};
    }
};

// Rows one at a time: from a data set already read, or from a statement as the engine steps it,
// so that a long list is written while it is read and memory does not grow with it. Only the
// values written are read.
struct RowSource {
    QStringList fields;
    std::function<bool()> step; // to the next row; false after the last
    std::function<Cell(int)> cell; // a column of the current row
};

namespace {

RowSource dataSetRows(const DataSet &set)
{
    RowSource src;
    src.fields = set.fieldNames();
    // The row index starts at -1, so the first step moves to row 0; the DataSet is held by
    // reference and must outlive the RowSource.
    auto r = std::make_shared<int>(-1);
    // One shared buffer holds the text of the latest text cell, so each text cell overwrites the
    // one before.
    auto text = std::make_shared<QByteArray>();
    src.step = [&set, r] { return ++*r < set.recordCount(); };
    src.cell = [&set, r, text](int c) {
        const QVariant v = set.value(*r, c);
        Cell cell;
        if (v.isNull())
            return cell;
        // Int and LongLong become integers and Double a real; every other type, booleans and dates
        // included, is written as its string form.
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            cell.kind = Cell::Kind::Integer;
            cell.integer = v.toLongLong();
            return cell;
        case QMetaType::Double:
            cell.kind = Cell::Kind::Real;
            cell.real = v.toDouble();
            return cell;
        default:
            *text = v.toString().toUtf8();
            cell.kind = Cell::Kind::Text;
            cell.text = *text;
            return cell;
        }
    };
    return src;
}

RowSource statementRows(const Connection &connection, const SqlText &sql)
{
    sqlite3 *db = connection.handle();
    sqlite3_stmt *raw = nullptr;
    const QByteArray text = sql.lines.join(QLatin1Char('\n')).toUtf8();
    // A statement that does not compile is reported as a read error carrying SQLite's message and
    // code.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK)
        throw fileError(&connection, DbError::Operation::Read, QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_errcode(db));
    // The statement is finalised when the last copy of step or cell goes away, so it lives exactly
    // as long as the RowSource; the connection is held by reference and must outlive it too.
    std::shared_ptr<sqlite3_stmt> st(raw, sqlite3_finalize);
    for (int i = 0; i < sql.values.size(); ++i) {
        const QVariant &v = sql.values[i];
        // Parameters are numbered from 1 in SQLite. A null is bound as null, Int and LongLong as
        // integers, Double as a real, and anything else as UTF-8 text.
        if (v.isNull())
            sqlite3_bind_null(raw, i + 1);
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(raw, i + 1, v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(raw, i + 1, v.toDouble());
        else {
            const QByteArray b = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, since b is gone at the end of this
            // branch.
            sqlite3_bind_text(raw, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
    }
    RowSource src;
    // Column names are known as soon as the statement is prepared, before any row is stepped.
    for (int c = 0; c < sqlite3_column_count(raw); ++c)
        src.fields << QString::fromUtf8(sqlite3_column_name(raw, c));
    src.step = [st, db, &connection] {
        const int rc = sqlite3_step(st.get());
        // SQLITE_DONE ends the list; any result other than a row throws with the engine's message.
        if (rc == SQLITE_DONE)
            return false;
        if (rc != SQLITE_ROW)
            throw fileError(&connection, DbError::Operation::Read, QString::fromUtf8(sqlite3_errmsg(db)), rc);
        return true;
    };
    src.cell = [s = st.get()](int c) {
        Cell cell;
        switch (sqlite3_column_type(s, c)) {
        case SQLITE_INTEGER:
            cell.kind = Cell::Kind::Integer;
            cell.integer = sqlite3_column_int64(s, c);
            break;
        case SQLITE_FLOAT:
            cell.kind = Cell::Kind::Real;
            cell.real = sqlite3_column_double(s, c);
            break;
        case SQLITE_NULL:
            break;
        default:
            cell.kind = Cell::Kind::Text;
            // The pointer SQLite returns stays valid only until the next step or a type conversion
            // of that value; BLOB values land here too and are read as text.
            cell.text = QByteArrayView(reinterpret_cast<const char *>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
        }
        return cell;
    };
    return src;
}

// UTF-8 gathered into large blocks and written past the text stream, which is emptied first so
// that what it holds comes before. Writers ask for room, write through the pointer and say where
// they ended.
class Utf8Out {
public:
    // Flushing the text stream first puts its pending text before anything written here; the
    // buffer starts at two blocks.
    Utf8Out() : m_buffer(2 * Block) { out().flush(); }
    ~Utf8Out() { flush(); }
    Utf8Out(const Utf8Out &) = delete;
    Utf8Out &operator=(const Utf8Out &) = delete;

    char *room(size_t n)
    {
        // When the request no longer fits, the buffer is written out first; a single request
        // larger than the whole buffer grows it.
        if (m_used + n > m_buffer.size()) {
            flush();
            if (n > m_buffer.size())
                m_buffer.resize(n);
        }
        return m_buffer.data() + m_used;
    }
    // The end must lie within the room just asked for, since m_used is taken from it unchecked.
    void wrote(const char *end) { m_used = size_t(end - m_buffer.data()); }
    void append(std::string_view text)
    {
        char *at = room(text.size());
        std::memcpy(at, text.data(), text.size());
        m_used += text.size();
    }
    void lineDone()
    {
        // Output is written only once a block has gathered, so stdout receives writes of roughly
        // 64 KiB.
        if (m_used >= Block)
            flush();
    }
    void flush()
    {
        // Write errors stay on the C stream, where outputWritten finds them with ferror.
        std::fwrite(m_buffer.data(), 1, m_used, stdout);
        m_used = 0;
    }

private:
    static constexpr size_t Block = size_t(1) << 16;
    std::vector<char> m_buffer;
    size_t m_used = 0;
};

// Short pieces copied byte by byte: most keys and values are a few bytes, where a call to
// memcpy costs more than the copy.
char *put(char *at, const char *text, size_t n)
{
    if (n > 32)
        return static_cast<char *>(std::memcpy(at, text, n)) + n;
    for (size_t i = 0; i < n; ++i)
        at[i] = text[i];
    return at + n;
}

char *put(char *at, std::string_view text)
{
    return put(at, text.data(), text.size());
}

char *writeInteger(char *at, qint64 n)
{
    // An int64 needs at most 20 characters, well within the 24 bytes allowed.
    return std::to_chars(at, at + 24, n).ptr;
}

// A number the way QString::number(d, 'g', QLocale::FloatingPointShortest) writes it, without
// going through UTF-16: the shortest digits that read back the same, in the shorter of the
// decimal and exponent forms (the decimal one when they tie). At most 24 bytes.
char *writeReal(char *at, double d)
{
    if (!std::isfinite(d))
        return put(at, std::isnan(d) ? std::string_view("nan") : d < 0 ? std::string_view("-inf") : std::string_view("inf"));
    // Zero, negative zero included, is written as "0".
    if (d == 0) {
        *at = '0';
        return at + 1;
    }
    char sci[32];
    // The shortest scientific form gives the digits and the exponent: 123.45 becomes "1.2345e+02",
    // that is, digits 12345 and exponent 2.
    char *sciEnd = std::to_chars(sci, sci + sizeof sci - 1, d, std::chars_format::scientific).ptr;
    *sciEnd = '\0';
    const int e = int(std::strchr(sci, 'e') - sci);
    const int exponent = std::atoi(sci + e + 1);
    char digits[24];
    int count = 0;
    for (int i = d < 0 ? 1 : 0; i < e; ++i)
        if (sci[i] != '.')
            digits[count++] = sci[i];
    // The length of the plain form. With exponent ≥ 0, it is the integer part padded with zeros,
    // plus a point when digits remain; with a negative exponent, it is "0." plus leading zeros
    // plus the digits. For example, 123.45 gives 6, 1e20 gives 21 and 0.001 gives 5.
    const int decimalSize =
        (d < 0 ? 1 : 0) + (exponent >= 0 ? std::max(count, exponent + 1) + (count > exponent + 1 ? 1 : 0) : 1 - exponent + count);
    // When the plain form is longer, the scientific form is kept: 1e20 stays "1e+20" (5 characters
    // against 21), while 0.001 ties at 5 and is written "0.001".
    if (decimalSize > sciEnd - sci) {
        for (const char *c = sci; c < sciEnd; ++c)
            *at++ = *c;
        return at;
    }
    if (d < 0)
        *at++ = '-';
    if (exponent >= 0) {
        // The point goes before digit exponent + 1: 123.45 gives "123.45", and 1500 (digits 15,
        // exponent 3) is padded with zeros to "1500".
        for (int i = 0; i < std::max(count, exponent + 1); ++i) {
            if (i == exponent + 1)
                *at++ = '.';
            *at++ = i < count ? digits[i] : '0';
        }
    } else {
        *at++ = '0';
        *at++ = '.';
        // For 0.001 the exponent is -3, so two zeros follow "0." before the digits.
        for (int i = 0; i < -exponent - 1; ++i)
            *at++ = '0';
        for (int i = 0; i < count; ++i)
            *at++ = digits[i];
    }
    return at;
}

// A JSON string or number written directly: the same text QJsonDocument writes, without building
// a document per row. A text takes at most six bytes a byte and its quotes.
char *writeJsonText(char *at, QByteArrayView s)
{
    *at++ = '"';
    for (const char ch : s) {
        switch (ch) {
        case '"':
            at = put(at, "\\\"", 2);
            break;
        case '\\':
            at = put(at, "\\\\", 2);
            break;
        case '\n':
            at = put(at, "\\n", 2);
            break;
        case '\r':
            at = put(at, "\\r", 2);
            break;
        case '\t':
            at = put(at, "\\t", 2);
            break;
        case '\b':
            at = put(at, "\\b", 2);
            break;
        case '\f':
            at = put(at, "\\f", 2);
            break;
        default:
            if (uchar(ch) < 0x20) {
                static constexpr char Hex[] = "0123456789abcdef";
                at = put(at, "\\u00", 4);
                *at++ = Hex[uchar(ch) >> 4];
                *at++ = Hex[uchar(ch) & 15];
            } else {
                *at++ = ch;
            }
        }
    }
    *at++ = '"';
    return at;
}

size_t jsonRoom(const Cell &v)
{
    // A text needs at most 6 bytes per byte plus its quotes; 32 bytes cover a real's 24 and an
    // integer's 20.
    return v.kind == Cell::Kind::Text ? 6 * size_t(v.text.size()) + 2 : 32;
}

char *writeJson(char *at, const Cell &v)
{
    switch (v.kind) {
    case Cell::Kind::Null:
        return put(at, "null", 4);
    case Cell::Kind::Integer:
        return writeInteger(at, v.integer);
    case Cell::Kind::Real:
        // JSON has no NaN or infinity, so those values become null.
        return std::isfinite(v.real) ? writeReal(at, v.real) : put(at, "null", 4);
    case Cell::Kind::Text:
        return writeJsonText(at, v.text);
    }
    return at;
}

// A CSV field written directly: numbers unrounded with a '.', texts quoted when they must be.
// At most twice its bytes and the quotes.
size_t csvRoom(const Cell &v)
{
    // Each quote is doubled, so a text needs at most twice its bytes plus the two surrounding
    // quotes.
    return v.kind == Cell::Kind::Text ? 2 * size_t(v.text.size()) + 2 : 32;
}

char *writeCsv(char *at, const Cell &v)
{
    switch (v.kind) {
    case Cell::Kind::Null:
        // A null becomes an empty field.
        return at;
    case Cell::Kind::Integer:
        return writeInteger(at, v.integer);
    case Cell::Kind::Real:
        return writeReal(at, v.real);
    case Cell::Kind::Text:
        break;
    }
    const QByteArrayView s = v.text;
    // Quoting is needed only for a comma, a quote, CR or LF; inside the quotes each quote is
    // doubled, so a"b is written as "a""b".
    if (std::none_of(s.begin(), s.end(), [](char ch) { return ch == ',' || ch == '"' || ch == '\n' || ch == '\r'; }))
        return put(at, s.data(), size_t(s.size()));
    *at++ = '"';
    for (const char ch : s) {
        if (ch == '"')
            *at++ = '"';
        *at++ = ch;
    }
    *at++ = '"';
    return at;
}

// One JSON value as it stands at a depth of the indented document.
QString indentedJson(const QJsonObject &object, int depth)
{
    QString text = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)).trimmed();
    // The first line follows its key and keeps no indent; every later line is shifted by four
    // spaces per level.
    return text.replace(QLatin1Char('\n'), QLatin1Char('\n') + QString(depth * 4, QLatin1Char(' ')));
}

// The width of the terminal standard output is, or 0 when it is not a terminal.
int terminalWidth()
{
    // Not a terminal gives 0, so lines are not cut when output goes to a file or a pipe.
    if (!::isatty(STDOUT_FILENO))
        return 0;
    winsize size{};
    // A failed query, or a reported width of zero, falls back to 80 columns.
    return ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
}

} // namespace

qint64 Context::printRows(RowSource &source, const QString &listName, const QStringList &tableColumns, const QStringList &skipPrefixes,
                          const QString &priceColumn, const QJsonObject &working, const QString &workingText)
{
    const QStringList &fields = source.fields;
    QList<int> kept;
    // Columns whose name starts with a skip prefix, compared without case, are left out of JSON
    // and CSV; the product list drops every Listino column this way.
    for (int c = 0; c < fields.size(); ++c)
        if (!std::any_of(skipPrefixes.begin(), skipPrefixes.end(),
                         [&](const QString &p) { return fields[c].startsWith(p, Qt::CaseInsensitive); }))
            kept << c;
    // The price index is -1 when the variant's column is not in the result; its cells are then
    // empty or null.
    const int price = priceColumn.isEmpty() ? -1 : int(fields.indexOf(priceColumn));
    QStringList headers;
    // The table shows the listed columns the result has, plus Prezzo whenever a price column is
    // asked for; -2 marks Prezzo in headerColumns.
    for (const QString &c : tableColumns)
        if (fields.contains(c) || (c == QLatin1String("Prezzo") && !priceColumn.isEmpty()))
            headers << c;
    QList<int> headerColumns;
    for (const QString &h : headers)
        headerColumns << (h == QLatin1String("Prezzo") && !priceColumn.isEmpty() ? -2 : int(fields.indexOf(h)));
    qint64 count = 0;
    // Counts what was written, whatever the form.
    const auto next = [&] {
        const bool got = source.step();
        count += got ? 1 : 0;
        return got;
    };
    Utf8Out sink;
    if (json) {
        // The keys in the order a JSON object keeps them, as before: sorted.
        QList<std::pair<QString, int>> keys;
        for (const int c : kept)
            if (priceColumn.isEmpty() || fields[c] != QLatin1String("Prezzo")) // the price in force stands for it
                keys.append({fields[c], c});
        // Prezzo is always a key when a price is asked for; with no such column its index is -1
        // and it reads as null.
        if (!priceColumn.isEmpty())
            keys.append({QStringLiteral("Prezzo"), price >= 0 ? price : -1});
        std::sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        std::vector<std::string> prefixes;
        std::vector<int> columns;
        for (int k = 0; k < keys.size(); ++k) {
            const QByteArray key = keys[k].first.toUtf8();
            // Each key's text is built once: separator, line break, 12-space indent, quoted key
            // and ": ", so a row only writes a prefix and a value per column.
            std::vector<char> quoted(6 * size_t(key.size()) + 2);
            std::string p(k == 0 ? "\n            " : ",\n            ");
            p.append(quoted.data(), size_t(writeJsonText(quoted.data(), key) - quoted.data()));
            prefixes.push_back(p + ": ");
            columns.push_back(keys[k].second);
        }
        // The layout matches QJsonDocument's indented form, four spaces per level, so the rows sit
        // two levels in.
        sink.append("{\n    \"" + listName.toStdString() + "\": [");
        bool first = true;
        while (next()) {
            sink.append(first ? "\n        {" : ",\n        {");
            for (size_t k = 0; k < prefixes.size(); ++k) {
                const Cell cell = columns[k] >= 0 ? source.cell(columns[k]) : Cell();
                // Room is asked for the prefix plus the worst-case value, so the writes that
                // follow cannot pass the end of the buffer.
                char *at = sink.room(prefixes[k].size() + jsonRoom(cell));
                at = put(at, prefixes[k]);
                sink.wrote(writeJson(at, cell));
            }
            sink.append("\n        }");
            sink.lineDone();
            first = false;
        }
        // An empty list closes on the key's own line as "[]".
        sink.append(first ? "]" : "\n    ]");
        if (!working.isEmpty())
            sink.append(",\n    \"working\": " + indentedJson(working, 1).toStdString());
        sink.append("\n}\n");
        return count;
    }
    if (csv) {
        // The kept columns come first, then the price column, which reads as an empty field when
        // its index is -1.
        std::vector<int> columns(kept.cbegin(), kept.cend());
        std::vector<QByteArray> names;
        for (const int c : kept)
            names.push_back(fields[c].toUtf8());
        if (!priceColumn.isEmpty()) {
            columns.push_back(price);
            names.push_back(QByteArrayLiteral("Prezzo"));
        }
        // Fields separated by commas, each written as it is read (a data set's text lasts only
        // until the next value is asked for), the row ended by CRLF.
        const auto writeRow = [&sink, n = columns.size()](const auto &cellAt) {
            for (size_t i = 0; i < n; ++i) {
                const Cell cell = cellAt(i);
                // One more byte is reserved for the comma that follows every field but the last.
                char *at = writeCsv(sink.room(csvRoom(cell) + 1), cell);
                sink.wrote(i + 1 < n ? put(at, ",", 1) : at);
            }
            sink.append("\r\n");
            sink.lineDone();
        };
        // The header goes through the same writer, the names as text cells, so a name that needs
        // quoting is quoted.
        writeRow([&names](size_t i) {
            Cell name;
            name.kind = Cell::Kind::Text;
            name.text = names[i];
            return name;
        });
        while (next())
            writeRow([&](size_t i) { return columns[i] >= 0 ? source.cell(columns[i]) : Cell(); });
        return count;
    }
    // A table for people: the grids' captions and formats in the language, the columns sized
    // from the first rows, the rows written as they come.
    constexpr int SizingRows = 1000;
    // Numbers are formatted as the chosen language writes them.
    const QLocale locale = numberLocale(language);
    QStringList captions;
    QList<ColumnFormat> formats;
    QList<bool> right;
    for (const QString &h : headers) {
        const ShownColumn shown = shownColumn(h, lookup, language);
        captions << shown.caption;
        formats << shown.format;
        // Columns with a number format are right-aligned from the start.
        right << (shown.format != ColumnFormat::Plain);
    }
    // A column whose sampled cells hold no text at all is also right-aligned, once sampling ends.
    QList<bool> numbersOnly(headers.size(), true);
    const auto cells = [&] {
        QStringList shown;
        for (int i = 0; i < headerColumns.size(); ++i) {
            const int c = headerColumns[i];
            // A price cell is empty when the variant's column is missing from the result.
            const Cell v = c == -2 ? (price >= 0 ? source.cell(price) : Cell()) : source.cell(c);
            if (v.kind == Cell::Kind::Text)
                numbersOnly[i] = false;
            // A text in a plain column is shown as it stands; asking it for a number is slow.
            shown << (v.kind == Cell::Kind::Text && formats[i] == ColumnFormat::Plain
                          ? QString::fromUtf8(v.text).trimmed()
                          : formatCell(v.variant(), formats[i], locale).trimmed());
        }
        return shown;
    };
    QList<QStringList> firstRows;
    bool more = true;
    // more records whether the source ran out: it stays true when 1000 rows stop the loop and is
    // false at the end, so the loop below never steps again after the last row.
    while (firstRows.size() < SizingRows && (more = next()))
        firstRows << cells();
    for (int i = 0; i < right.size(); ++i)
        right[i] = right[i] || numbersOnly[i];
    // Widths are fixed from the sampled rows; a wider cell later only pushes the rest of its own
    // line out of alignment.
    TableWriter table(captions, firstRows, right, terminalWidth());
    std::string line;
    table.writeHeader(line);
    for (const QStringList &r : firstRows)
        table.writeLine(r, line);
    // The sampled rows are released before the rest streams out, so memory stays at most 1000
    // rows.
    firstRows.clear();
    sink.append(line);
    while (more && next()) {
        line.clear();
        table.writeLine(cells(), line);
        sink.append(line);
        sink.lineDone();
    }
    // The working text follows the table after one blank line.
    if (!workingText.isEmpty())
        sink.append('\n' + workingText.toStdString() + '\n');
    return count;
}

void Context::printDataSet(DataSet &set, const QString &listName, const QStringList &tableColumns, const QStringList &skipPrefixes,
                           const QString &priceColumn, const QJsonObject &working, const QString &workingText)
{
    RowSource rows = dataSetRows(set);
    printRows(rows, listName, tableColumns, skipPrefixes, priceColumn, working, workingText);
}

qint64 Context::printProducts(const SqlText &sql, const QJsonObject &working, const QString &workingText)
{
    // Every Listino column is skipped, and the variant's own price column appears as Prezzo
    // instead; variant() throws for an unknown --variant before any row is written.
    RowSource rows = statementRows(dm.Zentrova, sql);
    return printRows(rows, QStringLiteral("rows"),
                     {QStringLiteral("Gruppo"), QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("InomDeltaT"),
                      QStringLiteral("Prezzo")},
                     {QStringLiteral("Listino")}, ProductList::priceColumn(variant()), working, workingText);
}

// ---- The command line ----

namespace {
// A result that could not reach its reader (a full disk, a closed pipe) is a failure, not a success.
int outputWritten(Context &ctx)
{
    out().flush();
    // Checked both on the text stream and on the C stream that Utf8Out writes to; errno is read at
    // once, and EIO's text stands in when it is 0.
    const bool failed = out().status() == QTextStream::WriteFailed || std::fflush(stdout) != 0 || std::ferror(stdout);
    if (!failed)
        return Done;
    const int code = errno;
    err() << "quadrelo-cli: "
          << ctx.own(Texts::CannotWrite).arg(QStringLiteral("stdout"), QString::fromLocal8Bit(std::strerror(code ? code : EIO))) << '\n';
    err().flush();
    return DataFailure;
}
} // namespace

// What the shell may offer for the last of `words` (the word being typed, maybe empty): command
// words, the options of the command named so far, or the values an option takes. Nothing where
// any file name or number will do, so that the shell falls back to its own completion.
QStringList completions(const QStringList &words)
{
    const QString current = words.isEmpty() ? QString() : words.last();
    const QStringList before = words.mid(0, words.size() - 1);
    QStringList commandWords;
    QString pendingOption;
    for (int i = 0; i < before.size(); ++i) {
        const QString &w = before[i];
        if (w.startsWith(QLatin1String("--"))) {
            // --json, --help and "--name=value" expect no further word; any other option sets
            // pendingOption, so the next plain word is taken as its value and skipped.
            pendingOption =
                (w == QLatin1String("--json") || w == QLatin1String("--help") || w.contains(QLatin1Char('='))) ? QString() : w.mid(2);
            continue;
        }
        if (!pendingOption.isEmpty()) {
            pendingOption.clear(); // that word was the option's value
            continue;
        }
        commandWords << w;
    }
    const Command *command = nullptr;
    // The same longest-match rule that run uses to pick the command.
    for (const Command &c : commands())
        if (commandWords.mid(0, c.words.size()) == c.words && (!command || c.words.size() > command->words.size()))
            command = &c;

    QStringList out;
    if (!pendingOption.isEmpty()) {
        if (pendingOption == QLatin1String("lang"))
            return interfaceLanguages();
        if (pendingOption == QLatin1String("variant"))
            return CopperVariants::codes();
        // A value placeholder with '|' lists the choices: "A|B" offers A and B.
        if (command)
            for (const Option &o : command->options)
                if (o.name == pendingOption && o.value.contains(QLatin1Char('|')))
                    return o.value.split(QLatin1Char('|'));
        // An option taking any value gets no candidates, so the shell completes on its own.
        return {};
    }
    if (current.startsWith(QLatin1Char('-'))) {
        // The candidates are not narrowed by the part of the word already typed.
        out << QStringLiteral("--json") << QStringLiteral("--lang") << QStringLiteral("--variant") << QStringLiteral("--help");
        if (command)
            for (const Option &o : command->options)
                out << QStringLiteral("--") + o.name;
        return out;
    }
    // The next word of a command that starts with the words given.
    for (const Command &c : commands())
        if (c.words.size() > commandWords.size() && c.words.mid(0, commandWords.size()) == commandWords
            && !out.contains(c.words[commandWords.size()]))
            out << c.words[commandWords.size()];
    return out;
}

// The import has a tool of its own, beside this one: it links the Access library, which the
// command line does not. Its options and output are its own.
int runImportTool(const QStringList &arguments)
{
    // Flushed first, so that text already written comes before the tool's own output.
    out().flush();
    const QString tool = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quadrelo-import"));
    QProcess p;
    // The child writes straight to this process's stdout and stderr and reads its stdin.
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.setInputChannelMode(QProcess::ForwardedInputChannel);
    p.start(tool, arguments);
    // The tool gets 30 s to start; after that it is waited for without any limit.
    if (!p.waitForStarted(30000)) {
        err() << "quadrelo-cli: " << tool << ": " << p.errorString() << '\n';
        return DataFailure;
    }
    p.waitForFinished(-1);
    // A crash counts as a data failure; otherwise the tool's own exit code is returned unchanged.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : DataFailure;
}

void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Only critical and fatal messages reach stderr; all other levels are dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

int run(const QStringList &arguments)
{
    // Handled before any parsing, so their arguments are passed on untouched.
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("import"))
        return runImportTool(arguments.mid(1));
    // For the shell's completion (packaging/quadrelo-cli.bash): the candidates, one per line.
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("__complete")) {
        for (const QString &c : completions(arguments.mid(1)))
            out() << c << '\n';
        out().flush();
        return Done;
    }
    // Both streams are flushed on every way out, returns and exceptions alike.
    const auto flush = qScopeGuard([] {
        out().flush();
        err().flush();
    });
    QStringList words;
    QHash<QString, QString> options;
    QStringList optionOrder;
    QString language, variantOption;
    bool json = false, csv = false, help = false;
    std::optional<QString> missingValue;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // Flags count wherever they stand, before or after the command words.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            help = true;
            continue;
        }
        if (a == QLatin1String("--json")) {
            json = true;
            continue;
        }
        if (a == QLatin1String("--csv")) {
            csv = true;
            continue;
        }
        // -o is short for --output. "--name=value" splits at the first '='; otherwise the next
        // argument is taken as the value, even when it starts with "--".
        if (a.startsWith(QLatin1String("--")) || a == QLatin1String("-o")) {
            QString name = a == QLatin1String("-o") ? QStringLiteral("output") : a.mid(2);
            QString value;
            if (const int eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
                value = name.mid(eq + 1);
                name = name.left(eq);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                // Only the first option left without a value is kept; it is reported once the
                // language is known, so the message is in that language.
                if (!missingValue)
                    missingValue = a;
                continue;
            }
            if (name == QLatin1String("lang"))
                language = value;
            else if (name == QLatin1String("variant"))
                variantOption = value;
            else {
                // A repeated option keeps its last value in the hash, while optionOrder lists it
                // each time.
                options.insert(name, value);
                optionOrder << name;
            }
            continue;
        }
        words << a;
    }

    // The longest run of leading words that names a command.
    const Command *command = nullptr;
    // If both "a" and "a b" are commands, the words "a b c" pick "a b" and leave "c" as an
    // argument.
    for (const Command &c : commands())
        if (words.mid(0, c.words.size()) == c.words && (!command || c.words.size() > command->words.size()))
            command = &c;

    // A placeholder command, so a Context exists to translate messages when no command matched.
    static const Command none{{}, {}, 0, 0, {}, {}, {}};
    Context ctx(command ? *command : none);
    ctx.json = json;
    // --json wins over --csv.
    ctx.csv = csv && !json;
    ctx.variantOption = variantOption;
    ctx.openDatabases();
    try {
        const QString stored = IniFile::read(ctx.folders.settingsFile(), QStringLiteral("Setup"), QStringLiteral("ISOLanguageCode"));
        // The stored code is upper-cased; a missing or unknown one gives EN, and --lang then
        // overrides it or throws.
        ctx.language = interfaceLanguages().contains(stored.toUpper()) ? stored.toUpper() : QStringLiteral("EN");
        if (!language.isEmpty())
            ctx.language = ctx.choice(QStringLiteral("--lang"), language, interfaceLanguages());
        if (missingValue)
            throw Failure{BadUsage, ctx.own(Texts::MissingValue).arg(*missingValue)};

        if (!command) {
            // A group is a first word that starts some command of more than one word.
            const bool group = !words.isEmpty() && std::any_of(commands().begin(), commands().end(), [&](const Command &c) {
                return c.words.size() > 1 && c.words.first() == words.first();
            });
            // Help with no words, or with only a group's first word, prints the overview on
            // stdout, limited to that group.
            if (help && (words.isEmpty() || (group && words.size() == 1))) {
                printOverview(out(), words.isEmpty() ? QString() : words.first());
                return outputWritten(ctx);
            }
            if (words.isEmpty()) {
                // No words and no help: the overview goes to stderr and the exit status is bad
                // usage.
                printOverview(err(), QString());
                return BadUsage;
            }
            // The message lists the group's commands when the first word names a group, otherwise
            // every command.
            QStringList names;
            for (const Command &c : commands())
                if (!group || c.words.first() == words.first())
                    names << c.words.join(QLatin1Char(' '));
            throw Failure{BadUsage, ctx.own(Texts::UnknownCommand).arg(words.join(QLatin1Char(' ')), names.join(QStringLiteral(", ")))};
        }
        if (help) {
            // Help is checked before options and arguments, so --help never fails on them.
            printCommandHelp(*command);
            return outputWritten(ctx);
        }
        // Every option given must be one of the command's own; lang and variant were already taken
        // out.
        for (const QString &name : optionOrder) {
            const bool known =
                std::any_of(command->options.begin(), command->options.end(), [&](const Option &o) { return o.name == name; });
            if (!known)
                throw Failure{BadUsage,
                              ctx.own(Texts::UnknownOption).arg(QStringLiteral("--") + name, ctx.commandName(), optionList(*command))};
        }
        ctx.options = options;
        ctx.arguments = words.mid(command->words.size());
        // The arguments are the words after the command's own; their count must lie within the
        // command's minimum and maximum.
        if (ctx.arguments.size() < command->minArguments || ctx.arguments.size() > command->maxArguments)
            throw Failure{BadUsage,
                          ctx.own(Texts::ArgumentCount)
                              .arg(ctx.commandName(), command->arguments.isEmpty() ? ctx.own(Texts::NoArguments) : command->arguments)};
        if (!variantOption.isEmpty())
            ctx.variant(); // a variant that names none is refused whatever the command
        command->run(ctx);
        return outputWritten(ctx);
    } catch (const Failure &f) {
        // Pending stdout text is written before the message, so partial output is not left in the
        // buffer.
        out().flush();
        // The message is folded onto one line, whatever line breaks its text holds.
        err() << "quadrelo-cli: " << f.message.simplified() << '\n';
        return f.status;
    } catch (const DbError &e) {
        out().flush();
        err() << "quadrelo-cli: " << describeDbError(e, [&ctx](const OwnText &t) { return ctx.own(t); }).simplified() << '\n';
        return DataFailure;
    }
}

} // namespace Cli
