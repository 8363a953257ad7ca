#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QtGlobal>

// The platform's conversions between numbers and their text, as the counters and the
// score file use them.

// The decimal number the text begins with (blanks before it skipped), or 0 when it
// begins with none. Never fails.
double lenientToNumber(const QString &text);

// The number the whole text spells, blanks around it allowed; anything else throws.
double strictToNumber(const QString &text);

// Plain decimal: a minus sign when negative, no separators, no point for a whole number.
QString numberToText(double number);

// The nearest integer, a half going to the even one; throws outside the 32-bit signed range.
qint32 toInt32(double number);

// A date as text in the user's short date format, or as yyyy/MM/dd where code page 932,
// in which the score file stores it, cannot hold that text whole.
QString shortDate(const QDate &date, const QLocale &locale = QLocale::system());
QString todayShortDate();
