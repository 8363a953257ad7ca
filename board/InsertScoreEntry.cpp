/*
 * Finds the entry's row by scanning scores from rank 1 down and builds the result in a copy.
 */
#include "InsertScoreEntry.h"

std::optional<RankedTable> insertScoreEntry(const ScoreTable &base, const ScoreEntry &entry)
{
    for (int place = 1; place <= ScoreTableRows; ++place) {
        if (entry.score < base.scores[place - 1])
            continue;
        RankedTable ranked{place, base};
        // With place 3, base rows 9 to 3 land in rows 10 to 4.
        for (int row = ScoreTableRows; row > place; --row)
            ranked.table.setRow(row, base.row(row - 1));
        ranked.table.setRow(place, entry);
        return ranked;
    }
    return std::nullopt;
}
