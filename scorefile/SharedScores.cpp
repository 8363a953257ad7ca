/*
 * Holds the one definition of each variable SharedScores.h declares.
 */
#include "SharedScores.h"

namespace SharedScores {

qint32 pendingScore = 0;
QString pendingName;
QString pendingDate;
ScoreTable startScores;
int scoreFileNumber = 0;
ScoreTable boardScores;

} // namespace SharedScores
