#include "Conversions.h"

#include "Cp932.h"
#include "RuntimeError.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The length of the decimal number at the start of text: an optional sign, digits and
// an optional fraction, with at least one digit; 0 when there is none.
qsizetype numberLength(QStringView text)
{
    qsizetype at = 0;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        ++at;
    qsizetype digits = 0;
    for (; at < text.size() && isDigit(text[at]); ++at)
        ++digits;
    if (at < text.size() && text[at] == u'.') {
        qsizetype fraction = 0;
        for (qsizetype next = at + 1; next < text.size() && isDigit(text[next]); ++next)
            ++fraction;
        if (digits + fraction > 0) {
            at += 1 + fraction;
            digits += fraction;
        }
    }
    return digits > 0 ? at : 0;
}

// Reads what numberLength has accepted; toDouble takes the C locale's form, which is that one.
double parseNumber(QStringView number)
{
    return number.toDouble();
}

} // namespace

double lenientToNumber(const QString &text)
{
    QStringView rest(text);
    while (!rest.isEmpty() && rest.front().isSpace())
        rest = rest.sliced(1);
    const qsizetype length = numberLength(rest);
    return length > 0 ? parseNumber(rest.first(length)) : 0.0;
}

double strictToNumber(const QString &text)
{
    const QStringView number = QStringView(text).trimmed();
    if (number.isEmpty() || numberLength(number) != number.size())
        throw RuntimeError(QStringLiteral("「%1」は数値に変換できません。").arg(text));
    return parseNumber(number);
}

QString numberToText(double number)
{
    // Adding 0 turns a negative zero into 0, which has no sign to show.
    return QString::number(number + 0.0, 'f', QLocale::FloatingPointShortest);
}

qint32 toInt32(double number)
{
    const double nearest = std::nearbyint(number);
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    if (!(nearest >= lowest && nearest <= highest)) {
        throw RuntimeError(QStringLiteral("数値 %1 は 32 ビット整数の範囲（%2 から %3 まで）を超えています。")
                               .arg(numberToText(number), numberToText(lowest), numberToText(highest)));
    }
    return static_cast<qint32>(nearest);
}

QString shortDate(const QDate &date, const QLocale &locale)
{
    const QString text = locale.toString(date, QLocale::ShortFormat);
    // Digits of other scripts, or marks of writing direction, would be stored as "?".
    return cp932CanHold(text) ? text : date.toString(u"yyyy/MM/dd");
}

QString todayShortDate()
{
    return shortDate(QDate::currentDate());
}
