/*
 * Wraps text to a width measured by the caller's function. Each paragraph is cut into phrases at
 * brackets and punctuation, and these are packed greedily, a new line starting when the next
 * phrase would not fit. A phrase too wide by itself is divided by length alone, without regard to
 * brackets.
 */
#include "LineBreaking.h"

#include <QStringList>

namespace {

bool opens(QChar c)
{
    return c == u'「' || c == u'（';
}

// What may not start a line.
bool closes(QChar c)
{
    return c == u'」' || c == u'）' || c == u'、' || c == u'。';
}

// The text cut where a break may come.
QStringList phrases(QStringView paragraph)
{
    QStringList found;
    qsizetype start = 0;
    for (qsizetype at = 1; at < paragraph.size(); ++at) {
        const QChar before = paragraph[at - 1];
        const QChar after = paragraph[at];
        // 「A」、「B」 is cut only between 、 and 「, since 、 may not be parted from the 」 before it.
        if ((opens(after) || closes(before)) && !closes(after) && !opens(before)) {
            found << paragraph.sliced(start, at - start).toString();
            start = at;
        }
    }
    found << paragraph.sliced(start).toString();
    return found;
}

bool isOneCharacter(const QString &text)
{
    return text.size() == 1 || (text.size() == 2 && text[0].isHighSurrogate());
}

// The fewest lines of even length that a phrase too wide for one line fills.
QStringList evenLines(const QString &phrase, int width, const TextWidth &widthOf)
{
    for (qsizetype count = 2;; ++count) {
        QStringList lines;
        qsizetype start = 0;
        bool fits = true;
        for (qsizetype line = 1; line <= count && fits; ++line) {
            // Ten units in three lines end at 3, 6 and 10; multiplying first makes the last end
            // the full size.
            qsizetype end = phrase.size() * line / count;
            // A character outside the basic plane is never cut in two.
            if (end < phrase.size() && phrase[end].isLowSurrogate())
                ++end;
            const QString text = phrase.sliced(start, end - start);
            // One character passes even when too wide, or a very narrow width would keep the count
            // rising.
            fits = widthOf(text) <= width || isOneCharacter(text);
            lines << text;
            start = end;
        }
        if (fits)
            return lines;
    }
}

} // namespace

QString breakIntoLines(const QString &text, int width, const TextWidth &widthOf)
{
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        QString line;
        for (const QString &phrase : phrases(paragraph)) {
            if (widthOf(QString(line + phrase)) <= width) {
                line += phrase;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            line = phrase;
            if (widthOf(phrase) > width) {
                QStringList split = evenLines(phrase, width, widthOf);
                // The last piece stays open, so that following phrases can still join it.
                line = split.takeLast();
                lines << split;
            }
        }
        // Added even when empty, which keeps the blank lines of the text.
        lines << line;
    }
    return lines.join(u'\n');
}
