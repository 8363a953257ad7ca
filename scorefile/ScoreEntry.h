#pragma once

#include <QString>
#include <QtGlobal>

// One ranked row of the top-ten table; an empty row has score 0 and empty texts.
struct ScoreEntry
{
    qint32 score = 0;
    QString name;
    QString date;

    friend bool operator==(const ScoreEntry &, const ScoreEntry &) = default;
};
