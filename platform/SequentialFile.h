#pragma once

#include <QString>
#include <QtGlobal>

#include <span>
#include <variant>

// Sequential text files opened under a file number, as the score file uses them.
// Every failure throws a RuntimeError whose message names the file and its folder.
//
// Items are separated by commas and by line ends outside double quotes. A text item
// that begins with a double quote runs to the next one; any other item runs to the next
// separator, without the blanks around it. Blank lines hold no items.
namespace SequentialFile {

// Where a read puts an item; the target's type decides how the item is read.
using InputTarget = std::variant<qint32 *, QString *>;
// An item to write: a number in plain decimal, or a text between double quotes.
using OutputItem = std::variant<qint32, QString>;

// The lowest number, from 1, under which no file is open.
int freeFileNumber();

// The name is relative to the current directory at the time of the call.
void openForInput(int number, const QString &relativeName);
// Nothing reaches the disk until close(), which puts the new file in place of the old one
// at once. Where no new file can be made beside the old one, close() writes over the old
// one in place and cuts it to length only once the new text is whole. When close() fails
// either way the old file is left as it was.
void openForOutput(int number, const QString &relativeName);

// Reads the next items into the targets, in order. A number item must be decimal digits
// with an optional leading minus and lie in the 32-bit signed range.
void input(int number, std::span<const InputTarget> targets);

// Adds the items, comma-separated, as one line ended by CR LF in code page 932.
void writeLine(int number, std::span<const OutputItem> items);

void close(int number);

// Frees the number if a file is open under it; output written so far is thrown away and
// the file on disk is left as it was.
void discard(int number);

} // namespace SequentialFile
