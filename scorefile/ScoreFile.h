#pragma once

#include "ScoreTable.h"

#include <QStringView>

// The top-ten table on disk, looked for in the current directory at each call: one
// line of the 10 scores, 10 names and 10 dates, in code page 932.
inline constexpr QStringView ScoreFileName = u"OVsys.ini";

// Leaves the table as it was when the file is missing or unreadable, and throws.
void readScoreFile(ScoreTable &table);

// Replaces the file at once on success, or, in a folder where no new file can be made,
// writes over it in place. When it fails the old file stays byte for byte as it was,
// and it throws.
void writeScoreFile(const ScoreTable &table);
