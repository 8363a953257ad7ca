/*
 * Moves a whole ScoreTable between memory and disk through one numbered sequential file. Each call
 * takes a free number into the shared Module1::ScoreFileNo, lists all 30 fields in file order,
 * transfers them in a single call and closes the file. A guard holds its own copy of the number
 * and releases it on every exit.
 */
#include "ScoreFile.h"

#include "Module1.h"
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

void ReadScoreFile(ScoreTable &table)
{
    Module1::ScoreFileNo = SequentialFile::freeFileNumber();
    const FileNumberGuard guard(Module1::ScoreFileNo);
    SequentialFile::openForInput(Module1::ScoreFileNo, ScoreFileName.toString());

    // Fields are read into a local table, so a throw part-way through never leaves the caller's
    // table half filled.
    ScoreTable read;
    std::array<SequentialFile::InputTarget, ScoreFileItems> targets;
    for (int row = 0; row < ScoreTableRows; ++row) {
        // Row index 2 goes to places 2, 12 and 22: its score, name and date.
        targets[row] = &read.scores[row];
        targets[ScoreTableRows + row] = &read.names[row];
        targets[2 * ScoreTableRows + row] = &read.dates[row];
    }
    SequentialFile::input(Module1::ScoreFileNo, targets);
    SequentialFile::close(Module1::ScoreFileNo);
    table = read;
}

void WriteScoreFile(const ScoreTable &table)
{
    Module1::ScoreFileNo = SequentialFile::freeFileNumber();
    const FileNumberGuard guard(Module1::ScoreFileNo);
    SequentialFile::openForOutput(Module1::ScoreFileNo, ScoreFileName.toString());

    std::array<SequentialFile::OutputItem, ScoreFileItems> items;
    for (int row = 0; row < ScoreTableRows; ++row) {
        items[row] = table.scores[row];
        items[ScoreTableRows + row] = table.names[row];
        items[2 * ScoreTableRows + row] = table.dates[row];
    }
    SequentialFile::writeLine(Module1::ScoreFileNo, items);
    // Closing ends the write; the guard's later discard then meets a number already closed.
    SequentialFile::close(Module1::ScoreFileNo);
}
