#pragma once

#include <QByteArray>
#include <QString>

// Text as the score file stores it: the Japanese Windows code page 932.
// A character the code page cannot hold becomes "?".
QByteArray toCp932(const QString &text);
QString fromCp932(const QByteArray &bytes);
