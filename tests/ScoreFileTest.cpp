/*
 * Checks that the score file is written and read cell for cell, and that a read or write that
 * fails leaves the table or the old file as it was. Each test works in a temporary folder of its
 * own, builds a table or raw bytes with the helpers, and passes it through writeScoreFile and
 * readScoreFile. The file holds 30 items: ten scores, ten names, ten dates. Failures arrive as
 * RuntimeError, and tests look for parts of its message. The last tests cap the file size or lock
 * the folder to force failed writes and writes in place.
 */
#include "Permissions.h"

#include "platform/RuntimeError.h"
#include "platform/SequentialFile.h"
#include "scorefile/ScoreFile.h"
#include "scorefile/SharedScores.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#ifdef Q_OS_UNIX
#include <cstring>
#include <sys/resource.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// Each test runs in a fresh empty folder made the current directory, where the score
// file is looked for.
class ScoreFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
    }

    // The current directory belongs to the whole process. It is set back here, before m_folder is
    // destroyed and its folder removed.
    void TearDown() override { QDir::setCurrent(m_previous); }

    static QString folder() { return QDir::toNativeSeparators(QDir::currentPath()); }

    static QByteArray fileBytes()
    {
        QFile file(ScoreFileName.toString());
        // A missing file and an empty one both give an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The function returns void because the ASSERT macros leave it with a plain return.
    static void putFile(const QByteArray &bytes)
    {
        QFile file(ScoreFileName.toString());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QStringList folderEntries()
    {
        // Hidden entries are listed too, so that a temporary file left behind under a dotted name
        // would be noticed.
        return QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir m_folder;
    QString m_previous;
};

// The empty table's 30 items, as the delivered file holds them.
QByteArrayList emptyItems()
{
    QByteArrayList items;
    for (int i = 0; i < ScoreTableRows; ++i)
        items << "0";
    for (int i = 0; i < 2 * ScoreTableRows; ++i)
        items << "\"\"";
    return items;
}

QByteArray withItem(int n, const QByteArray &item)
{
    // The number n counts from 1, as the error messages do, so withItem(3, ...) replaces the third
    // score.
    QByteArrayList items = emptyItems();
    items[n - 1] = item;
    return items.join(',') + "\r\n";
}

// The cells as readable text, for failure messages.
std::string shown(const ScoreEntry &entry)
{
    return QStringLiteral("%1 \"%2\" \"%3\"").arg(QString::number(entry.score), entry.name, entry.date).toStdString();
}

std::string shown(const ScoreTable &table)
{
    std::string text;
    for (int n = 1; n <= ScoreTableRows; ++n)
        text += shown(table.row(n)) + "\n";
    return text;
}

ScoreTable awkwardTable()
{
    // The rows cover both ends of the 32-bit range, a comma inside a text, outer blanks, double
    // quotes and characters the code page lacks. Rows 6 to 10 stay empty.
    ScoreTable table;
    table.setRow(1, {2147483647, u"山田太郎"_s, u"2024/03/05"_s});
    table.setRow(2, {15, u"a,b"_s, u"3/5/24"_s});
    table.setRow(3, {0, u"  blank  "_s, {}});
    table.setRow(4, {-3, u"say \"hi\""_s, u"\"d\""_s});
    table.setRow(5, {-2147483648, u"Zoë😀"_s, {}});
    return table;
}

// awkwardTable() as written: double quotes become ”, characters outside the code page "?".
const QByteArray AwkwardTableBytes = QByteArray("2147483647,15,0,-3,-2147483648,0,0,0,0,0,")
    + "\"\x8E\x52\x93\x63\x91\xBE\x98\x59\",\"a,b\",\"  blank  \",\"say \x81\x68" "hi\x81\x68\","
      "\"Zo??\",\"\",\"\",\"\",\"\",\"\","
    + "\"2024/03/05\",\"3/5/24\",\"\",\"\x81\x68" "d\x81\x68\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";

TEST_F(ScoreFile, EmptyTableIsWrittenAsEightyOneBytesLikeTheDeliveredFile)
{
    writeScoreFile(ScoreTable::empty());

    // Ten zeros, twenty pairs of quotes, 29 commas and the line end make 10 + 40 + 29 + 2 = 81
    // bytes.
    const QByteArray expected = emptyItems().join(',') + "\r\n";
    EXPECT_EQ(expected.size(), 81);
    EXPECT_EQ(fileBytes().toStdString(), expected.toStdString());

    QFile delivered(QStringLiteral(ORVELT_SOURCE_DIR "/assets/OVsys.ini"));
    ASSERT_TRUE(delivered.open(QIODevice::ReadOnly));
    EXPECT_EQ(delivered.readAll(), expected);
}

TEST_F(ScoreFile, TextsAreWrittenBetweenQuotesInCodePage932)
{
    writeScoreFile(awkwardTable());

    EXPECT_EQ(fileBytes().toStdString(), AwkwardTableBytes.toStdString());
}

TEST_F(ScoreFile, WrittenTableReadsBackCellForCell)
{
    writeScoreFile(awkwardTable());
    ScoreTable read;
    readScoreFile(read);

    // Writing loses a little, so the table read back differs in three cells. Double quotes return
    // as ”, and ë and the emoji each return as a question mark.
    ScoreTable expected = awkwardTable();
    expected.names[3] = u"say ”hi”"_s;
    expected.dates[3] = u"”d”"_s;
    expected.names[4] = u"Zo??"_s;
    EXPECT_EQ(read, expected) << shown(read);

    // The same table object is read into again, so each cell left from the first read has to be
    // overwritten, with empty texts as well.
    writeScoreFile(ScoreTable::empty());
    readScoreFile(read);
    EXPECT_EQ(read, ScoreTable::empty()) << shown(read);
}

TEST_F(ScoreFile, TextAfterTheThirtiethItemIsIgnoredAndGoneAfterTheNextWrite)
{
    // Taking off the final line end puts items 31 and 32 on the same line as the first thirty,
    // with a further line after them.
    putFile(AwkwardTableBytes.chopped(2) + ",99,\"more\"\r\nanother line\r\n");
    ScoreTable read;
    readScoreFile(read);
    EXPECT_EQ(read.row(1), (ScoreEntry{2147483647, u"山田太郎"_s, u"2024/03/05"_s})) << shown(read);
    EXPECT_EQ(read.row(10), ScoreEntry{}) << shown(read);

    // The characters replaced by the first write now stand in the table as their replacements,
    // which are written unchanged, so the bytes match the original file.
    writeScoreFile(read);
    EXPECT_EQ(fileBytes().toStdString(), AwkwardTableBytes.toStdString());
}

TEST_F(ScoreFile, ItemsInOtherFormsThanTheWritersAreReadLeniently)
{
    struct Case
    {
        const char *what;
        QByteArray score;
        QByteArray name;
        QByteArray date;
        QByteArray separator;
        ScoreEntry expected;
    };
    const Case cases[] = {
        {"blanks around items", " 12\t", "  \"Taro\" ", "\"d\"", ",", {12, u"Taro"_s, u"d"_s}},
        {"unquoted texts lose their outer blanks", "-7", "Taro Yamada ", " 2024/3/5", ",", {-7, u"Taro Yamada"_s, u"2024/3/5"_s}},
        {"an empty unquoted text", "1", "", "\"\"", ",", {1, {}, {}}},
        {"leading zeros", "007", "\"\"", "\"\"", ",", {7, {}, {}}},
        {"text after a closing quote", "1", "\"a\"junk", "\"b\" \"c\"", ",", {1, u"a"_s, u"b"_s}},
        {"one item per line, a line end inside quotes", "1", "\"a,\r\nb\"", "\"\"", "\r\n", {1, u"a,\r\nb"_s, {}}},
        {"bare line feeds and blank lines", "2", "\"x\"", "\"y\"", "\n\n", {2, u"x"_s, u"y"_s}},
        {"a comma before each line end", "3", "\"x\"", "\"y\"", ",\r\n", {3, u"x"_s, u"y"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArrayList items = emptyItems();
        // Row 1 is spread over the file as items 1, 11 and 21, which are indexes 0, 10 and 20
        // here.
        items[0] = c.score;
        items[ScoreTableRows] = c.name;
        items[2 * ScoreTableRows] = c.date;
        // The separator stands between all thirty items. If a blank line or a comma before a line
        // end were counted as an item, the rows behind it would shift, which the checks on rows 2
        // and 10 would show.
        putFile(items.join(c.separator) + "\r\n");

        ScoreTable read;
        readScoreFile(read);
        EXPECT_EQ(read.row(1), c.expected) << shown(read);
        EXPECT_EQ(read.row(2), ScoreEntry{}) << shown(read);
        EXPECT_EQ(read.row(10), ScoreEntry{}) << shown(read);
    }
}

TEST_F(ScoreFile, ReadErrorsNameTheFileItsFolderAndTheItemAndLeaveTheTableAlone)
{
    struct Case
    {
        const char *what;
        std::optional<QByteArray> file;
        QString expected;
    };
    QByteArrayList shortItems = emptyItems();
    shortItems.removeLast();
    // The two kinds of message depend on the form of the item: digits with at most a minus sign
    // are out of range when too large, even beyond 64 bits, while anything else is not an integer.
    // The last case gives its length because it contains a zero byte, and its literal is split so
    // that the 2 is not read as part of the octal escape. In the message such bytes appear as \x
    // and two digits.
    const Case cases[] = {
        {"no file", std::nullopt, u"に見つかりません"_s},
        {"an empty file", QByteArray(), u"全 30 項目のうち 1 番目の項目の前で終わっています"_s},
        {"29 items", shortItems.join(',') + "\r\n", u"全 30 項目のうち 30 番目の項目の前で終わっています"_s},
        {"a word for a score", withItem(3, "\"Taro\""), u"3 番目の項目「Taro」は整数ではありません"_s},
        {"a fraction", withItem(1, "1.5"), u"1 番目の項目「1.5」は整数ではありません"_s},
        {"a plus sign", withItem(6, "+1"), u"6 番目の項目「+1」は整数ではありません"_s},
        {"an empty score", withItem(5, ""), u"5 番目の項目「」は整数ではありません"_s},
        {"one past the top", withItem(10, "2147483648"), u"10 番目の項目「2147483648」は 32 ビット整数の範囲"_s},
        {"one below the bottom", withItem(2, "-2147483649"), u"2 番目の項目「-2147483649」は 32 ビット整数の範囲"_s},
        {"past even 64 bits", withItem(4, "99999999999999999999"), u"4 番目の項目「99999999999999999999」は 32 ビット整数の範囲"_s},
        {"control characters", withItem(7, QByteArray("1\0" "2\x7F\x80", 5)), u"7 番目の項目「1\\x002\\x7F\\x80」は整数ではありません。"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The file of the case before must go first. A case without a value then has no file at
        // all, while an empty array makes an empty file.
        QFile::remove(ScoreFileName.toString());
        if (c.file)
            putFile(*c.file);

        // The table starts out filled, so that a reader storing cells before it meets the bad item
        // would be caught by the comparison below.
        ScoreTable table = awkwardTable();
        try {
            readScoreFile(table);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError &error) {
            const QString message = error.message();
            EXPECT_TRUE(message.contains(u"「OVsys.ini」"_s)) << message.toStdString();
            EXPECT_TRUE(message.contains(folder())) << message.toStdString();
            EXPECT_TRUE(message.contains(c.expected)) << message.toStdString();
        }
        EXPECT_EQ(table, awkwardTable()) << shown(table);
        // Number 1 being free again shows that the file was closed even though the read ended in
        // an exception.
        EXPECT_EQ(SequentialFile::freeFileNumber(), 1);
    }
}

TEST_F(ScoreFile, EachOperationTakesTheLowestFreeNumberAndGivesItBack)
{
    writeScoreFile(ScoreTable::empty());
    EXPECT_EQ(SharedScores::scoreFileNumber, 1);

    // With number 1 held open here, the read must take 2. Afterwards 2 is the lowest free number
    // again, since 1 is still in use.
    SequentialFile::openForInput(1, ScoreFileName.toString());
    ScoreTable read;
    readScoreFile(read);
    EXPECT_EQ(SharedScores::scoreFileNumber, 2);
    EXPECT_EQ(SequentialFile::freeFileNumber(), 2);
    SequentialFile::close(1);
    EXPECT_EQ(SequentialFile::freeFileNumber(), 1);
}

TEST_F(ScoreFile, WritingOverAFolderOfTheSameNameFailsAndLeavesNothingBehind)
{
    // A file cannot take the place of a folder, whoever runs the test, so this write fails for
    // root as well.
    ASSERT_TRUE(QDir::current().mkdir(ScoreFileName.toString()));

    try {
        writeScoreFile(ScoreTable::empty());
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError &error) {
        const QString message = error.message();
        EXPECT_TRUE(message.contains(u"ファイル「OVsys.ini」をフォルダー「"_s + folder() + u"」に書き込めません（"_s))
            << message.toStdString();
    }
    EXPECT_EQ(folderEntries(), QStringList{ScoreFileName.toString()});
    EXPECT_EQ(SequentialFile::freeFileNumber(), 1);
}

#ifdef Q_OS_UNIX
// Caps the size of the files this process writes, as a full disk would, while it lives.
// Unlike permission bits this also stops a test run as root. The application ignores
// SIGXFSZ, so a write past the cap fails rather than ending the tests.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        // Only the soft limit is lowered. A process without privileges can raise that again up to
        // the hard limit, but could never raise a lowered hard limit, and the destructor would
        // then fail to restore it.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
    }

    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previous{};
};

TEST_F(ScoreFile, WriteThatRunsOutOfRoomLeavesTheOldFileWhole)
{
    writeScoreFile(awkwardTable());
    ScoreTable bigger = awkwardTable();
    // Ten names of twelve bytes replace names of 34 bytes in all, so the new text is 86 bytes
    // longer than the old file, whose size is the cap.
    bigger.names.fill(u"長い名前の人"_s);

    try {
        // The cap lives only inside the try block. It is lifted while the exception unwinds,
        // before the handler and the checks below run.
        const FileSizeLimit limit(AwkwardTableBytes.size());
        writeScoreFile(bigger);
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError &error) {
        const QString message = error.message();
        EXPECT_TRUE(message.contains(u"書き込めません"_s)) << message.toStdString();
        // The system's own text for EFBIG shows that the cap stopped the write and not some other
        // fault.
        EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << message.toStdString();
    }
    EXPECT_EQ(fileBytes().toStdString(), AwkwardTableBytes.toStdString());
    EXPECT_EQ(folderEntries(), QStringList{ScoreFileName.toString()});
}
#endif

#ifdef Q_OS_LINUX
// Whether a file can be made in the current directory all the same.
bool currentFolderTakesNewFiles()
{
    QFile probe(u"probe"_s);
    // The probe file is removed at once, so it does not turn up in folderEntries() later.
    return probe.open(QIODevice::WriteOnly) && probe.remove();
}

// What the board's reset and the name entry write, into a folder where no new file can be
// made: the old file is written over and cut to the new length.
TEST_F(ScoreFile, AWritableFileInAFolderThatIsNotIsWrittenInPlace)
{
    const struct
    {
        const char *what;
        ScoreTable before;
        ScoreTable after;
        QByteArray written;
    } cases[] = {
        {"a shorter table", awkwardTable(), ScoreTable::empty(), emptyItems().join(',') + "\r\n"},
        {"a longer table", ScoreTable::empty(), awkwardTable(), AwkwardTableBytes},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The old file has to be written while the folder still accepts new files.
        writeScoreFile(c.before);
        {
            // Both guards end with this block, so the checks below and the next case find the
            // folder writable again.
            const ReadOnlyFolder readOnly(QDir::currentPath());
            const PermissionBitsHold hold;
            // If new files could still be made here, the write need not happen in place, and a
            // pass would prove nothing.
            if (currentFolderTakesNewFiles())
                GTEST_SKIP() << "this process writes into a read-only folder regardless";
            writeScoreFile(c.after);
        }
        // The awkward table takes 157 bytes and the empty one 81. If the file were not cut after
        // the shorter write, the last 76 old bytes would still follow the new text.
        EXPECT_EQ(fileBytes().toStdString(), c.written.toStdString());
        EXPECT_EQ(folderEntries(), QStringList{ScoreFileName.toString()});
    }
}

// The name entry's longer table, stopped part-way past the old file's end: the old bytes
// go back and the file is cut back to its old length.
TEST_F(ScoreFile, AnInPlaceWriteThatRunsOutOfRoomPutsTheOldFileBack)
{
    writeScoreFile(ScoreTable::empty());
    const QByteArray before = fileBytes();
    try {
        const ReadOnlyFolder readOnly(QDir::currentPath());
        const PermissionBitsHold hold;
        if (currentFolderTakesNewFiles())
            GTEST_SKIP() << "this process writes into a read-only folder regardless";
        // The old file has 81 bytes and the new text 157. With the cap at 101 the write overwrites
        // all the old bytes and 20 more before it fails, so both the content and the length must
        // be put back.
        const FileSizeLimit limit(before.size() + 20);
        writeScoreFile(awkwardTable());
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError &error) {
        const QString message = error.message();
        EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << message.toStdString();
    }
    // The old bytes were read into memory before the write, so this compares the restored file
    // with what really stood there.
    EXPECT_EQ(fileBytes().toStdString(), before.toStdString());
    EXPECT_EQ(folderEntries(), QStringList{ScoreFileName.toString()});
}
#endif

} // namespace
