#pragma once

#include "ScoreTable.h"

#include <QStringView>

// The top-ten table on disk, looked for in the current directory at each call: one
// line of the 10 scores, 10 names and 10 dates, in code page 932.
inline constexpr QStringView ScoreFileName = u"OVsys.ini";

// Leaves the table as it was when the file is missing or unreadable, and throws.
void readScoreFile(ScoreTable &table);

// Replaces the file at once on success; when it fails the old file stays whole.
void writeScoreFile(const ScoreTable &table);
