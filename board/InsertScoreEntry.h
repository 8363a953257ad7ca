#pragma once

#include "scorefile/ScoreEntry.h"
#include "scorefile/ScoreTable.h"

#include <optional>

// A new entry ranked into the top ten.
struct RankedTable
{
    int place = 0; // the row the entry took, 1 to 10
    ScoreTable table;
};

// The entry takes the first row whose score it reaches, so among equal scores the newer
// ranks higher; the rows from there on move down one place and the old row 10 drops out.
// Nothing when the entry reaches no row; the base is never changed.
std::optional<RankedTable> insertScoreEntry(const ScoreTable &base, const ScoreEntry &entry);
