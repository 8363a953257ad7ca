/*
 * Carries a ScoreTable to and from disk as one run of 30 items through SequentialFile. Reading and
 * writing follow the same path: take a free number, store it in SharedScores, guard it, open,
 * transfer, close. Exceptions pass through to the caller.
 */
#include "ScoreFile.h"

#include "SharedScores.h"
#include "platform/SequentialFile.h"

#include <array>

namespace {

constexpr int ScoreFileItems = 3 * ScoreTableRows;

// Frees the file number when an operation fails part-way; a file being written is
// then thrown away, never put in place of the old one.
class FileNumberGuard
{
public:
    explicit FileNumberGuard(int number) : m_number(number) { }
    ~FileNumberGuard() { SequentialFile::discard(m_number); }
    FileNumberGuard(const FileNumberGuard &) = delete;
    FileNumberGuard &operator=(const FileNumberGuard &) = delete;

private:
    int m_number;
};

} // namespace

void readScoreFile(ScoreTable &table)
{
    SharedScores::scoreFileNumber = SequentialFile::freeFileNumber();
    // After a successful close() the number is already free, so the guard's discard() finds
    // nothing to erase.
    const FileNumberGuard guard(SharedScores::scoreFileNumber);
    SequentialFile::openForInput(SharedScores::scoreFileNumber, ScoreFileName.toString());

    // Filled apart from the caller's table, since input() can throw after storing some items.
    ScoreTable read;
    std::array<SequentialFile::InputTarget, ScoreFileItems> targets;
    for (int row = 0; row < ScoreTableRows; ++row) {
        targets[row] = &read.scores[row];
        // With 10 rows, row index 3 has its score at 3, name at 13 and date at 23.
        targets[ScoreTableRows + row] = &read.names[row];
        targets[2 * ScoreTableRows + row] = &read.dates[row];
    }
    SequentialFile::input(SharedScores::scoreFileNumber, targets);
    SequentialFile::close(SharedScores::scoreFileNumber);
    table = read;
}

void writeScoreFile(const ScoreTable &table)
{
    SharedScores::scoreFileNumber = SequentialFile::freeFileNumber();
    const FileNumberGuard guard(SharedScores::scoreFileNumber);
    SequentialFile::openForOutput(SharedScores::scoreFileNumber, ScoreFileName.toString());

    std::array<SequentialFile::OutputItem, ScoreFileItems> items;
    for (int row = 0; row < ScoreTableRows; ++row) {
        items[row] = table.scores[row];
        items[ScoreTableRows + row] = table.names[row];
        items[2 * ScoreTableRows + row] = table.dates[row];
    }
    SequentialFile::writeLine(SharedScores::scoreFileNumber, items);
    // The line reaches the disk only here, so a full disk throws from this call.
    SequentialFile::close(SharedScores::scoreFileNumber);
}
