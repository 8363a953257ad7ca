#pragma once

#include <QFont>
#include <QString>

// The faces the windows ask for. On a system without them the application
// registers free substitutes of the same metrics (see Application).
namespace Fonts {
inline const QString Gothic = QStringLiteral("ＭＳ ゴシック");
inline const QString PGothic = QStringLiteral("ＭＳ Ｐゴシック");

// Sizes are given in points at the designer's 96 dots per inch; fixing the pixel
// size keeps the text inside its twips layout whatever the screen reports.
QFont font(const QString &face, double points, bool bold);

// What a window uses for labels that set no font of their own.
QFont windowDefault();

void registerSubstitutes();
} // namespace Fonts
