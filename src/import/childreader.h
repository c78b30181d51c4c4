#pragma once

#include "import/accessreader.h"

#include <QByteArray>
#include <QIODevice>
#include <QStringList>

// The Access library runs in a child process: a fault inside it ends that process, never the
// import. The child writes what it reads as frames on its standard output; the parent turns them
// back into calls on its sink.
namespace Import {

// The child's side: a sink that writes frames to a device (its standard output).
class FrameWriter : public AccessSink {
public:
    explicit FrameWriter(QIODevice &out) : m_out(out) { }
    void beginTable(const AccessTable &table) override;
    void row(const QVariantList &values) override;
    void endTable() override;
    // The last frame: everything was read.
    void done();
    // A problem the child met and could say (an unreadable file).
    void failed(const QString &reason);

private:
    void frame(char kind, const QByteArray &body);
    QIODevice &m_out;
};

// The parent's side: runs `program` with `arguments` and the file, and hands the frames on.
class ChildReader : public AccessReader {
public:
    ChildReader(QString program, QStringList arguments) : m_program(std::move(program)), m_arguments(std::move(arguments)) { }
    void read(const QString &file, AccessSink &sink) override;

private:
    QString m_program;
    QStringList m_arguments;
};

} // namespace Import
