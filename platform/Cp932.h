#pragma once

#include <QByteArray>
#include <QString>

// Text as the score file stores it: the Japanese Windows code page 932.
// A character the code page cannot hold becomes "?".
QByteArray toCp932(const QString &text);
// A byte sequence that cannot be read becomes U+FFFD, which is written back as "?".
QString fromCp932(const QByteArray &bytes);

// True when every character of the text has a code in the code page.
bool cp932CanHold(const QString &text);
