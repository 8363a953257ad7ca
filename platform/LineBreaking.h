#pragma once

#include <QString>
#include <QStringView>

#include <functional>

using TextWidth = std::function<int(QStringView)>;

// Breaks a message into lines no wider than `width` where a Japanese reader expects a
// break: before an opening and after a closing bracket, and after a comma or a full
// stop, so that a quoted name or folder stays whole on a line where it fits. A phrase
// wider than a line is split into lines of even length, so that no few characters are
// left alone. The line ends already in the text stay.
QString breakIntoLines(const QString &text, int width, const TextWidth &widthOf);
