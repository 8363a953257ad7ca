#pragma once

#include "ScoreTable.h"

#include <QString>
#include <QtGlobal>

// The variables the windows share; they live for the whole run and start empty.
namespace Module1 {

// The entry being ranked at game over.
extern qint32 PendingScore;
extern QString PendingName;
extern QString PendingDate;

// The table as it stood when the current game began: qualification and ranking start
// from it, even after the board has been reset.
extern ScoreTable StartScores;

// The number under which the score file was last opened.
extern int ScoreFileNo;

// The table as the board shows it, and as the name entry rebuilds it before writing.
extern ScoreTable BoardScores;

} // namespace Module1
