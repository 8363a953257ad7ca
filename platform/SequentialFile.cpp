#include "SequentialFile.h"

#include "Cp932.h"
#include "RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>

#if defined(Q_OS_WIN)
#include <io.h>
#else
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace SequentialFile {

namespace {

enum class Mode { Input, Output };

struct OpenFile
{
    QString path;
    // As messages show them.
    QString name;
    QString folder;
    Mode mode = Mode::Input;

    QString input;
    // Index in the input of the first character not yet consumed; it never passes the end of the
    // text.
    qsizetype at = 0;
    // Counts the item being read as well, so messages can number items from 1.
    int itemsRead = 0;

    // The lines written so far; they reach the disk at close.
    QByteArray output;
    // The new file made beside the old one, or, where none can be made, the old one
    // itself, opened without cutting it.
    std::unique_ptr<QSaveFile> replacement;
    std::unique_ptr<QFile> inPlace;
};

std::map<int, OpenFile> openFiles;

// An item quoted in a message is cut short, so a file that is one long item cannot
// flood the message box.
constexpr qsizetype QuotedItemLength = 32;

// Cut at whole characters, with control characters spelled out: unseen they would hide
// in the message, and a NUL would end it wherever it passes as a C string.
QString quoted(const QString &item)
{
    const QList<uint> characters = item.toUcs4();
    QString shown;
    for (const char32_t character : characters.first(qMin(characters.size(), QuotedItemLength))) {
        if (QChar::category(character) == QChar::Other_Control)
            shown += u"\\x"_s + QString::number(uint(character), 16).toUpper().rightJustified(2, u'0');
        else
            shown += QString::fromUcs4(&character, 1);
    }
    return characters.size() <= QuotedItemLength ? shown : shown + u'…';
}

QString fileAndFolder(const OpenFile &file)
{
    return QStringLiteral("ファイル「%1」（フォルダー「%2」）").arg(file.name, file.folder);
}

RuntimeError cannotWrite(const OpenFile &file, const QString &reason)
{
    return RuntimeError(QStringLiteral("ファイル「%1」をフォルダー「%2」に書き込めません（%3）。")
                            .arg(file.name, file.folder, reason));
}

// The use is empty where either mode would do, as in close().
RuntimeError notOpen(int number, const QString &use)
{
    return RuntimeError(QStringLiteral("ファイル番号 %1 には%2ファイルが開かれていません。").arg(QString::number(number), use));
}

OpenFile &fileUnder(int number, Mode mode)
{
    const auto found = openFiles.find(number);
    if (found == openFiles.end() || found->second.mode != mode)
        throw notOpen(number, mode == Mode::Output ? QStringLiteral("書き込み用の") : QStringLiteral("読み込み用の"));
    return found->second;
}

// A file is entered under its number only once it is open.
OpenFile fileToOpen(int number, const QString &relativeName)
{
    if (openFiles.contains(number))
        throw RuntimeError(QStringLiteral("ファイル番号 %1 はすでに使われています。").arg(number));
    // The path is made absolute here, so a later change of the current directory affects neither
    // the commit nor the messages.
    const QFileInfo place(QDir::current().absoluteFilePath(relativeName));
    OpenFile file;
    file.path = place.absoluteFilePath();
    file.name = place.fileName();
    file.folder = QDir::toNativeSeparators(place.absolutePath());
    return file;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool isSeparator(QChar c)
{
    return c == u',' || isLineEnd(c);
}

// The next item's text, or nothing when the file has run out.
std::optional<QString> nextItem(OpenFile &file)
{
    const QStringView text(file.input);
    qsizetype &at = file.at;
    // Commas are not skipped here, so "5,,7" yields 5, an empty item and 7, while blank lines
    // yield nothing.
    while (at < text.size() && (isBlank(text[at]) || isLineEnd(text[at])))
        ++at;
    if (at == text.size())
        return std::nullopt;

    QString item;
    if (text[at] == u'"') {
        // A quote left open runs to the end of the file.
        qsizetype closing = text.indexOf(u'"', at + 1);
        if (closing < 0)
            closing = text.size();
        item = text.sliced(at + 1, closing - at - 1).toString();
        // With no closing quote, closing is already the text's size, and one more would put the
        // cursor past the end.
        at = qMin(closing + 1, text.size());
    } else {
        const qsizetype start = at;
        while (at < text.size() && !isSeparator(text[at]))
            ++at;
        qsizetype end = at;
        while (end > start && isBlank(text[end - 1]))
            --end;
        item = text.sliced(start, end - start).toString();
    }
    // Whatever stands between a closing quote and the separator is dropped.
    while (at < text.size() && !isSeparator(text[at]))
        ++at;
    // Just one separator is consumed. After CR LF the cursor rests on the LF, which the next call
    // skips as a line end.
    if (at < text.size())
        ++at;
    return item;
}

qint32 toScoreItem(const OpenFile &file, const QString &item)
{
    // At most one minus is removed, so a lone "-" leaves no digits and is refused, as are "+5",
    // "1.5" and an empty item.
    const QStringView digits = QStringView(item).sliced(item.startsWith(u'-') ? 1 : 0);
    const bool decimal = !digits.isEmpty()
        && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const QString itemName = QStringLiteral("%1 番目の項目「%2」").arg(QString::number(file.itemsRead), quoted(item));
    if (!decimal)
        throw RuntimeError(QStringLiteral("%1の%2は整数ではありません。").arg(fileAndFolder(file), itemName));

    bool inRange = false;
    // The digit check sets no limit on length: 2147483648 converts but fails the comparison below,
    // and a number too long for 64 bits clears inRange.
    const qlonglong value = item.toLongLong(&inRange);
    constexpr qint32 lowest = std::numeric_limits<qint32>::min();
    constexpr qint32 highest = std::numeric_limits<qint32>::max();
    if (!inRange || value < lowest || value > highest) {
        throw RuntimeError(QStringLiteral("%1の%2は 32 ビット整数の範囲（%3 から %4 まで）を超えています。")
                               .arg(fileAndFolder(file), itemName, QString::number(lowest), QString::number(highest)));
    }
    return static_cast<qint32>(value);
}

QString textItem(const QString &text)
{
    // A double quote would end the item early and shift every later item, so it is
    // stored as the closing quotation mark, which reads back as part of the text.
    QString stored = text;
    stored.replace(u'"', u'\u201D');
    return u'"' + stored + u'"';
}

// A full disk takes part of a write without an error; the next write reports it.
// Returns how many bytes the file took: all of them, or fewer when it failed.
qsizetype writeAll(QFileDevice &device, QByteArrayView bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 taken = device.write(bytes.data() + written, bytes.size() - written);
        if (taken <= 0)
            break;
        written += taken;
    }
    return written;
}

// The bytes on the disk before the file is cut: otherwise the system may store the cut
// first, and a crash between the two would leave less than either table.
bool syncToDisk(QFile &file, QString &reason)
{
#if defined(Q_OS_WIN)
    const bool synced = ::_commit(file.handle()) == 0;
#else
    const bool synced = ::fsync(file.handle()) == 0;
#endif
    if (!synced)
        reason = QString::fromLocal8Bit(std::strerror(errno));
    return synced;
}

// At every moment the file holds the old table, or the new line followed by what is
// left of the old one until the cut. A failure puts the old bytes back before it is
// reported, so that the file never holds less than the old table.
void writeInPlace(const OpenFile &file)
{
    QFile &target = *file.inPlace;
    const qint64 oldSize = target.size();
    const qint64 covered = qMin(oldSize, qint64(file.output.size()));
    const QByteArray overwritten = target.read(covered);
    if (overwritten.size() != covered)
        throw cannotWrite(file, target.errorString());

    const qsizetype written = target.seek(0) ? writeAll(target, file.output) : 0;
    QString reason;
    const bool whole = written == file.output.size() && syncToDisk(target, reason) && target.resize(written);
    if (whole)
        return;
    if (reason.isEmpty())
        reason = target.errorString();
    // Best effort: should this fail too, the first failure is still the one reported.
    const QByteArrayView writtenOver = QByteArrayView(overwritten).first(qMin(written, overwritten.size()));
    if (target.seek(0) && writeAll(target, writtenOver) == writtenOver.size() && target.size() != oldSize)
        target.resize(oldSize);
    throw cannotWrite(file, reason);
}

} // namespace

// With 1 and 3 open the answer is 2. The number is not reserved, so a second call before opening
// returns the same one.
int freeFileNumber()
{
    int number = 1;
    while (openFiles.contains(number))
        ++number;
    return number;
}

void openForInput(int number, const QString &relativeName)
{
    OpenFile file = fileToOpen(number, relativeName);
    QFile source(file.path);
    if (!source.exists())
        throw RuntimeError(QStringLiteral("ファイル「%1」がフォルダー「%2」に見つかりません。").arg(file.name, file.folder));
    // A failed open gives no bytes but leaves an error set, so one check covers opening and
    // reading. An empty file passes it, and the first read then reports the end.
    const QByteArray bytes = source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
    if (source.error() != QFileDevice::NoError)
        throw RuntimeError(QStringLiteral("%1を読み込めません（%2）。").arg(fileAndFolder(file), source.errorString()));
    file.input = fromCp932(bytes);
    openFiles.emplace(number, std::move(file));
}

void openForOutput(int number, const QString &relativeName)
{
    OpenFile file = fileToOpen(number, relativeName);
    file.mode = Mode::Output;
    file.replacement = std::make_unique<QSaveFile>(file.path);
    // Unbuffered, so that a short write shows at once instead of being lost in a flush.
    if (!file.replacement->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QString reason = file.replacement->errorString();
        file.replacement.reset();
        // A folder the user may not write to can still hold a file the user may write:
        // with no room for a new file beside it, the old one is written over in place.
        file.inPlace = std::make_unique<QFile>(file.path);
        if (!file.inPlace->open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
            throw cannotWrite(file, reason);
    }
    openFiles.emplace(number, std::move(file));
}

// Targets are filled one at a time, so those before a failing item keep their new values.
void input(int number, std::span<const InputTarget> targets)
{
    OpenFile &file = fileUnder(number, Mode::Input);
    // Counts from the start of the file: after three items, a call for two that finds only one
    // reports item 5 of 5 as missing.
    const int total = file.itemsRead + int(targets.size());
    for (const InputTarget &target : targets) {
        std::optional<QString> item = nextItem(file);
        ++file.itemsRead;
        if (!item) {
            throw RuntimeError(QStringLiteral("%1は、全 %2 項目のうち %3 番目の項目の前で終わっています。")
                                   .arg(fileAndFolder(file), QString::number(total), QString::number(file.itemsRead)));
        }
        if (std::holds_alternative<qint32 *>(target))
            *std::get<qint32 *>(target) = toScoreItem(file, *item);
        else
            *std::get<QString *>(target) = std::move(*item);
    }
}

void writeLine(int number, std::span<const OutputItem> items)
{
    OpenFile &file = fileUnder(number, Mode::Output);
    QStringList texts;
    for (const OutputItem &item : items) {
        const qint32 *const score = std::get_if<qint32>(&item);
        texts << (score ? QString::number(*score) : textItem(std::get<QString>(item)));
    }
    file.output += toCp932(texts.join(u',') + QStringLiteral("\r\n"));
}

void close(int number)
{
    const auto closing = openFiles.extract(number);
    if (closing.empty())
        throw notOpen(number, QString());
    const OpenFile &file = closing.mapped();
    if (file.inPlace) {
        writeInPlace(file);
    } else if (file.replacement) {
        if (writeAll(*file.replacement, file.output) != file.output.size() || !file.replacement->commit())
            throw cannotWrite(file, file.replacement->errorString());
    }
}

void discard(int number)
{
    // Destroying a QSaveFile that was not committed drops its data and leaves the existing target
    // untouched. An unused number is ignored.
    openFiles.erase(number);
}

} // namespace SequentialFile
