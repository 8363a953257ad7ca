#pragma once

#include "ScoreTable.h"

#include <QString>
#include <QtGlobal>

// The variables the windows share; they live for the whole run and start empty.
namespace SharedScores {

// The entry being ranked at game over.
extern qint32 pendingScore;
extern QString pendingName;
extern QString pendingDate;

// The table as it stood when the current game began: qualification and ranking start
// from it, even after the board has been reset.
extern ScoreTable startScores;

// The number under which the score file was last opened.
extern int scoreFileNumber;

// The table as the board shows it, and as the name entry rebuilds it before writing.
extern ScoreTable boardScores;

} // namespace SharedScores
