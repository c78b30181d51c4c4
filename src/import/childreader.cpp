/*
 * Carries a reader's sink calls across a process boundary as length-prefixed frames on the child's
 * standard output. FrameWriter, in the child, turns each sink call into one frame. ChildReader, in
 * the parent, starts the child, collects its output and replays each frame as the same call on the
 * parent's sink. A frame is a 4-byte big-endian body length, one kind byte, then a body encoded
 * with QDataStream. The child must end with a done frame or an error frame; the parent treats a
 * missing done frame, a nonzero exit or a crash as a ReadError.
 */
#include "import/childreader.h"

#include <QDataStream>
#include <QProcess>
#include <QtEndian>

namespace Import {

namespace {
// Kind bytes for a table header, one row, the end of a table, the end of the file, and an error
// text.
constexpr char TableFrame = 'T', RowFrame = 'R', EndFrame = 'E', DoneFrame = 'D', ErrorFrame = 'X';
} // namespace

void FrameWriter::frame(char kind, const QByteArray &body)
{
    // Example: a 12-byte body gives the header 00 00 00 0C, then the kind byte.
    QByteArray header(5, Qt::Uninitialized);
    qToBigEndian(quint32(body.size()), header.data());
    header[4] = kind;
    m_out.write(header);
    m_out.write(body);
}

void FrameWriter::beginTable(const AccessTable &table)
{
    QByteArray body;
    QDataStream s(&body, QIODevice::WriteOnly);
    // Each column's type goes as its enum integer; the parent maps any value outside the enum to
    // Unknown.
    s << table.name << qint32(table.columns.size());
    for (const AccessColumn &c : table.columns)
        s << c.name << qint32(c.type);
    frame(TableFrame, body);
}

void FrameWriter::row(const QVariantList &values)
{
    QByteArray body;
    QDataStream s(&body, QIODevice::WriteOnly);
    s << values;
    frame(RowFrame, body);
}

void FrameWriter::endTable()
{
    frame(EndFrame, {});
}

void FrameWriter::done()
{
    frame(DoneFrame, {});
}

void FrameWriter::failed(const QString &reason)
{
    frame(ErrorFrame, reason.toUtf8());
}

void ChildReader::read(const QString &file, AccessSink &sink)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice()); // the library's own complaints are not the user's
    child.start(m_program, m_arguments + QStringList{file});
    if (!child.waitForStarted(30000))
        throw ReadError(file, QStringLiteral("the reader %1 could not be started").arg(m_program));

    QByteArray buffer;
    qsizetype at = 0;
    bool done = false;
    QString failure;
    const auto parse = [&] {
        // Only whole frames are taken: a frame whose body has not fully arrived stays in the
        // buffer, from `at` on, until more output is read.
        while (buffer.size() - at >= 5) {
            const quint32 size = qFromBigEndian<quint32>(buffer.constData() + at);
            const char kind = buffer.at(at + 4);
            if (buffer.size() - at - 5 < qsizetype(size))
                break;
            const QByteArray body = buffer.mid(at + 5, size);
            at += 5 + qsizetype(size);
            QDataStream s(body);
            switch (kind) {
            case TableFrame: {
                AccessTable t;
                qint32 columns = 0;
                s >> t.name >> columns;
                // Stops adding columns once the body runs short, so a truncated frame does not add
                // columns read past its end.
                for (qint32 i = 0; i < columns && s.status() == QDataStream::Ok; ++i) {
                    AccessColumn c;
                    qint32 type = 0;
                    s >> c.name >> type;
                    c.type = type >= 0 && type <= int(AccessType::Unknown) ? AccessType(type) : AccessType::Unknown;
                    t.columns << c;
                }
                sink.beginTable(t);
                break;
            }
            case RowFrame: {
                QVariantList values;
                s >> values;
                sink.row(values);
                break;
            }
            case EndFrame:
                sink.endTable();
                break;
            case DoneFrame:
                done = true;
                break;
            case ErrorFrame:
                failure = QString::fromUtf8(body);
                break;
            default:
                // An unknown kind is noted and parsing goes on; the failure is raised only after
                // the child has ended.
                failure = QStringLiteral("the reader wrote something it should not");
                break;
            }
        }
        // Keep the buffer small: drop what was read.
        if (at > (1 << 20)) {
            buffer.remove(0, at);
            at = 0;
        }
    };
    // Polls in one-second waits until the child exits, draining its output each round so the child
    // is not held up writing to a full pipe.
    while (child.state() != QProcess::NotRunning) {
        child.waitForReadyRead(1000);
        buffer += child.readAllStandardOutput();
        parse();
    }
    // A last read after the exit takes output that arrived after the final poll.
    buffer += child.readAllStandardOutput();
    parse();
    // A reason the child sent takes precedence over a crash, and a crash over an incomplete read.
    if (!failure.isEmpty())
        throw ReadError(file, failure);
    if (child.exitStatus() == QProcess::CrashExit)
        throw ReadError(file, QStringLiteral("the reader stopped on a fault of the Access library; the file may be damaged"));
    if (!done || child.exitCode() != 0)
        throw ReadError(file, QStringLiteral("the reader ended before the end of the file (exit status %1)").arg(child.exitCode()));
}

} // namespace Import
