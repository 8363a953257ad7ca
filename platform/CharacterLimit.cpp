#include "CharacterLimit.h"

#include <QLineEdit>

namespace {

qsizetype characterCount(const QString &text)
{
    // A lone surrogate counts as one character, as it becomes one replacement character.
    return text.toUcs4().size();
}

// The length in UTF-16 units of the character that ends at `end`.
int lengthOfCharacterBefore(const QString &text, int end)
{
    const bool pair = end >= 2 && text[end - 1].isLowSurrogate() && text[end - 2].isHighSurrogate();
    return pair ? 2 : 1;
}

} // namespace

CharacterLimit::CharacterLimit(int maximum, QObject *parent) : QValidator(parent), m_maximum(maximum)
{
}

QValidator::State CharacterLimit::validate(QString &text, int &cursor) const
{
    for (qsizetype excess = characterCount(text) - m_maximum; excess > 0; --excess) {
        // With the cursor at the start nothing went in before it: the end is cut instead.
        const int end = cursor > 0 ? cursor : int(text.size());
        const int length = lengthOfCharacterBefore(text, end);
        text.remove(end - length, length);
        if (cursor > 0)
            cursor -= length;
    }
    return Acceptable;
}

int CharacterLimit::of(const QLineEdit &box)
{
    const auto *limit = qobject_cast<const CharacterLimit *>(box.validator());
    return limit ? limit->maximum() : 0;
}
