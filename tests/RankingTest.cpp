/*
 * Checks insertScoreEntry, which ranks a new entry in a ten-row table and gives back the new table
 * with the place taken, or nothing if the score is below row ten. The helpers build tables whose
 * rows can be told apart by name, so the tests see which row moved where even when scores are
 * equal.
 */
#include "board/InsertScoreEntry.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// Scores 1000, 900, ..., 100, each row with a name and a date of its own.
ScoreTable descendingTable()
{
    ScoreTable table;
    for (int row = 1; row <= ScoreTableRows; ++row)
        table.setRow(row, {1100 - 100 * row, u"player %1"_s.arg(row), u"2026/01/%1"_s.arg(row)});
    return table;
}

ScoreTable withScores(const std::array<qint32, ScoreTableRows> &scores)
{
    ScoreTable table;
    // The scores go in as a whole array, and each row is named after its old place. Rows count
    // from 1 but the arrays from 0, hence row - 1.
    table.scores = scores;
    for (int row = 1; row <= ScoreTableRows; ++row)
        table.names[row - 1] = u"old %1"_s.arg(row);
    return table;
}

ScoreEntry newcomer(qint32 score)
{
    return {score, u"新人 \"A\", b"_s, u"2026/12/21"_s};
}

std::string shown(const ScoreEntry &entry)
{
    return u"%1 \"%2\" \"%3\""_s.arg(QString::number(entry.score), entry.name, entry.date).toStdString();
}

} // namespace

TEST(Ranking, AnEntryTakesTheFirstRowItReachesAndTheRowsFromThereMoveDownOnePlace)
{
    const ScoreTable base = descendingTable();
    const ScoreTable untouched = base;
    for (int place = 1; place <= ScoreTableRows; ++place) {
        // Equal to the row's score, and just short of the row above.
        const qint32 rowScore = base.scores[place - 1];
        // For place 3 the scores tried are 800 and 899. Both take row 3, because row 2 holds 900.
        for (const qint32 score : {rowScore, rowScore + 99}) {
            SCOPED_TRACE(shown(newcomer(score)));
            const auto ranked = insertScoreEntry(base, newcomer(score));
            ASSERT_TRUE(ranked.has_value());
            EXPECT_EQ(ranked->place, place);
            for (int row = 1; row < place; ++row)
                EXPECT_EQ(shown(ranked->table.row(row)), shown(base.row(row))) << "row " << row;
            EXPECT_EQ(shown(ranked->table.row(place)), shown(newcomer(score)));
            // Each later row must hold what stood one row higher in the old table; the old row ten
            // drops out.
            for (int row = place + 1; row <= ScoreTableRows; ++row)
                EXPECT_EQ(shown(ranked->table.row(row)), shown(base.row(row - 1))) << "row " << row;
        }
    }
    EXPECT_EQ(base, untouched);
}

TEST(Ranking, AmongEqualScoresTheNewEntryRanksAboveThemAll)
{
    const ScoreTable base = withScores({900, 700, 500, 500, 300, 200, 100, 50, 0, 0});
    const auto ranked = insertScoreEntry(base, newcomer(500));
    ASSERT_TRUE(ranked.has_value());
    EXPECT_EQ(ranked->place, 3);
    const std::array<qint32, ScoreTableRows> scores{900, 700, 500, 500, 500, 300, 200, 100, 50, 0};
    EXPECT_EQ(ranked->table.scores, scores);
    // Index 3 is row 4. The new entry took row 3, so the two old rows of 500 points, rows 3 and 4,
    // now stand in rows 4 and 5.
    EXPECT_EQ(ranked->table.names[3], u"old 3"_s);
    EXPECT_EQ(ranked->table.names[4], u"old 4"_s);
    EXPECT_EQ(ranked->table.names[9], u"old 9"_s) << "the old row 10 is gone";
}

TEST(Ranking, AScoreEqualToRowTenOnlyReplacesRowTen)
{
    const ScoreTable base = withScores({90, 80, 70, 60, 50, 40, 30, 20, 10, 5});
    const auto ranked = insertScoreEntry(base, newcomer(5));
    ASSERT_TRUE(ranked.has_value());
    EXPECT_EQ(ranked->place, 10);
    ScoreTable expected = base;
    expected.setRow(10, newcomer(5));
    EXPECT_EQ(ranked->table, expected);
}

TEST(Ranking, ZeroPointsAfterAResetTakeRowOneAboveTheEmptyRows)
{
    const auto ranked = insertScoreEntry(ScoreTable::empty(), newcomer(0));
    ASSERT_TRUE(ranked.has_value());
    EXPECT_EQ(ranked->place, 1);
    ScoreTable expected;
    expected.setRow(1, newcomer(0));
    EXPECT_EQ(ranked->table, expected);
}

TEST(Ranking, ScoresCompareAsSignedNumbersAndAScoreBelowRowTenTakesNoRow)
{
    const qint32 lowest = std::numeric_limits<qint32>::min();
    const ScoreTable base = withScores({7, 3, 0, -1, -2, -3, -4, -5, -6, lowest + 1});
    // Row 5 is the first whose score, -2, is not above the new one. Compared as unsigned numbers,
    // -2 would be larger than 7 and land in row 1.
    EXPECT_EQ(insertScoreEntry(base, newcomer(-2))->place, 5);
    EXPECT_EQ(insertScoreEntry(base, newcomer(std::numeric_limits<qint32>::max()))->place, 1);
    // Row ten holds one more than the lowest value, so the lowest possible score falls just short
    // of it.
    EXPECT_FALSE(insertScoreEntry(base, newcomer(lowest)).has_value());
}
