#include "SequentialFile.h"

#include "Cp932.h"
#include "RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace SequentialFile {

namespace {

struct OpenFile
{
    QString path;
    // As messages show them.
    QString name;
    QString folder;
    std::unique_ptr<QSaveFile> output; // null while open for input
    QString input;
    qsizetype at = 0;
    int itemsRead = 0;
};

std::map<int, OpenFile> openFiles;

enum class Mode { Input, Output };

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

RuntimeError notOpen(int number, const QString &use)
{
    return RuntimeError(QStringLiteral("ファイル番号 %1 には%2ファイルが開かれていません。").arg(QString::number(number), use));
}

OpenFile &fileUnder(int number, Mode mode)
{
    const auto found = openFiles.find(number);
    const bool forOutput = mode == Mode::Output;
    if (found == openFiles.end() || (found->second.output != nullptr) != forOutput)
        throw notOpen(number, forOutput ? QStringLiteral("書き込み用の") : QStringLiteral("読み込み用の"));
    return found->second;
}

// A file is entered under its number only once it is open.
OpenFile fileToOpen(int number, const QString &relativeName)
{
    if (openFiles.contains(number))
        throw RuntimeError(QStringLiteral("ファイル番号 %1 はすでに使われています。").arg(number));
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
    if (at < text.size())
        ++at;
    return item;
}

qint32 toScoreItem(const OpenFile &file, const QString &item)
{
    const QStringView digits = QStringView(item).sliced(item.startsWith(u'-') ? 1 : 0);
    const bool decimal = !digits.isEmpty()
        && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const QString itemName = QStringLiteral("%1 番目の項目「%2」").arg(QString::number(file.itemsRead), quoted(item));
    if (!decimal)
        throw RuntimeError(QStringLiteral("%1の%2は整数ではありません。").arg(fileAndFolder(file), itemName));

    bool inRange = false;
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

} // namespace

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
    const QByteArray bytes = source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
    if (source.error() != QFileDevice::NoError)
        throw RuntimeError(QStringLiteral("%1を読み込めません（%2）。").arg(fileAndFolder(file), source.errorString()));
    file.input = fromCp932(bytes);
    openFiles.emplace(number, std::move(file));
}

void openForOutput(int number, const QString &relativeName)
{
    OpenFile file = fileToOpen(number, relativeName);
    file.output = std::make_unique<QSaveFile>(file.path);
    // A folder the user may not write to still holds a file the user may write: with no
    // room for a new file beside it, the old one is written over in place.
    file.output->setDirectWriteFallback(true);
    // Unbuffered, so that a short write shows at once instead of being lost in a flush.
    if (!file.output->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw cannotWrite(file, file.output->errorString());
    openFiles.emplace(number, std::move(file));
}

void input(int number, std::span<const InputTarget> targets)
{
    OpenFile &file = fileUnder(number, Mode::Input);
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
    const QByteArray bytes = toCp932(texts.join(u',') + QStringLiteral("\r\n"));

    // A full disk takes part of a write without an error; the next write reports it.
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 taken = file.output->write(bytes.constData() + written, bytes.size() - written);
        if (taken <= 0)
            throw cannotWrite(file, file.output->errorString());
        written += taken;
    }
}

void close(int number)
{
    const auto closing = openFiles.extract(number);
    if (closing.empty())
        throw notOpen(number, QString());
    QSaveFile *const output = closing.mapped().output.get();
    if (output && !output->commit())
        throw cannotWrite(closing.mapped(), output->errorString());
}

void discard(int number)
{
    openFiles.erase(number);
}

} // namespace SequentialFile
