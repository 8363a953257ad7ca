// Feeds arbitrary bytes to the score file's reader. A read may give a table or fail with
// a RuntimeError; anything else (another exception, a crash, a hang, a sanitizer report)
// is a fault, and libFuzzer reports it with the input that caused it.
#include "platform/RuntimeError.h"
#include "scorefile/ScoreFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const QString &what)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(what));
    std::abort();
}

void putFile(const std::uint8_t *data, std::size_t size)
{
    QFile file(ScoreFileName.toString());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size)) {
        fault(QStringLiteral("cannot put the input in place: ") + file.errorString());
    }
}

// A text as the writer stores it: a double quote would end its item early and becomes ”;
// the decoder's mark for bytes that are no code page 932 character has no code there, and
// becomes "?".
QString stored(QString text)
{
    text.replace(u'"', u'\u201D');
    text.replace(QChar::ReplacementCharacter, u'?');
    return text;
}

ScoreTable stored(const ScoreTable &table)
{
    ScoreTable result = table;
    for (QString &name : result.names)
        name = stored(name);
    for (QString &date : result.dates)
        date = stored(date);
    return result;
}

QString shown(const ScoreTable &table)
{
    QString text;
    for (int n = 1; n <= ScoreTableRows; ++n) {
        const ScoreEntry row = table.row(n);
        text += QStringLiteral("%1 [%2] [%3]\n").arg(QString::number(row.score), row.name, row.date);
    }
    return text;
}

ScoreTable untouched()
{
    ScoreTable table;
    table.setRow(1, {42, QStringLiteral("untouched"), QStringLiteral("untouched")});
    return table;
}

// The reader looks in the current directory, so each input is read in a folder of the
// fuzzer's own. libFuzzer keeps its corpus and findings by paths relative to where it
// was started, so that directory is current again between inputs.
class InReadingFolder
{
public:
    InReadingFolder() : m_previous(QDir::currentPath())
    {
        static QTemporaryDir folder;
        if (!folder.isValid() || !QDir::setCurrent(folder.path()))
            fault(QStringLiteral("cannot make a folder to read in: ") + folder.errorString());
    }

    ~InReadingFolder() { QDir::setCurrent(m_previous); }

    InReadingFolder(const InReadingFolder &) = delete;
    InReadingFolder &operator=(const InReadingFolder &) = delete;

private:
    QString m_previous;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const InReadingFolder folder;
    putFile(data, size);

    ScoreTable read = untouched();
    try {
        readScoreFile(read);
    } catch (const RuntimeError &error) {
        // The player must be told which file is at fault and where it was looked for.
        const QString message = error.message();
        if (!message.contains(QStringLiteral("「%1」").arg(ScoreFileName))
            || !message.contains(QDir::toNativeSeparators(QDir::currentPath()))) {
            fault(QStringLiteral("the error does not name the file and its folder: ") + message);
        }
        if (read != untouched())
            fault(QStringLiteral("a failed read changed the table:\n") + shown(read));
        return 0;
    }

    // Whatever reads as a table must survive a write and a read unchanged, but for what
    // the format cannot carry.
    writeScoreFile(read);
    ScoreTable again;
    readScoreFile(again);
    if (again != stored(read))
        fault(QStringLiteral("the table read:\n%1reads back after a write as:\n%2").arg(shown(read), shown(again)));
    return 0;
}
