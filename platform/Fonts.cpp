#include "Fonts.h"

#include <cmath>

namespace Fonts {

QFont font(const QString &face, double points, bool bold)
{
    QFont f(face);
    // 9 points become 12 pixels, and 12 points become 16.
    f.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferMatch);
    return f;
}

QFont windowDefault()
{
    return font(PGothic, 9, false);
}

void registerSubstitutes()
{
    QFont::insertSubstitution(Gothic, QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(PGothic, QStringLiteral("IPAPGothic"));
}

} // namespace Fonts
