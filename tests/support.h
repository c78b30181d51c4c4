#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <initializer_list>
#include <ostream>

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

// A tiny catalog: three families, groups with descriptions "<group> <language>", a few products.
QString catalogFixtureSql();

// Translations used by the start-up tests: a few texts in every language.
QString sampleTranslationsSql();

// A list of texts written as ASCII literals in a test.
inline QStringList texts(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out << QString::fromLatin1(i);
    return out;
}

// Readable QString values in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
