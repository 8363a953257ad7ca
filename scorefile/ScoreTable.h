#pragma once

#include "ScoreEntry.h"

#include <QString>
#include <QtGlobal>

#include <array>

inline constexpr int ScoreTableRows = 10;

// The top ten, best first. Held as the score file stores it: the scores, then the
// names, then the dates, each group in row order.
struct ScoreTable
{
    std::array<qint32, ScoreTableRows> scores{};
    std::array<QString, ScoreTableRows> names;
    std::array<QString, ScoreTableRows> dates;

    // Rows are numbered from 1.
    ScoreEntry row(int n) const
    {
        Q_ASSERT(n >= 1 && n <= ScoreTableRows);
        return {scores[n - 1], names[n - 1], dates[n - 1]};
    }

    void setRow(int n, const ScoreEntry &entry)
    {
        Q_ASSERT(n >= 1 && n <= ScoreTableRows);
        scores[n - 1] = entry.score;
        names[n - 1] = entry.name;
        dates[n - 1] = entry.date;
    }

    static ScoreTable empty() { return {}; }

    friend bool operator==(const ScoreTable &, const ScoreTable &) = default;
};
