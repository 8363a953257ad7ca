/*
 * Gives the declared variables their single definition for the whole program.
 */
#include "Module1.h"

namespace Module1 {

qint32 PendingScore = 0;
QString PendingName;
QString PendingDate;
ScoreTable StartScores;
int ScoreFileNo = 0;
ScoreTable BoardScores;

} // namespace Module1
