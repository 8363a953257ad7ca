#pragma once

#include <QValidator>

class QLineEdit;

// Holds a text box to a number of characters counted as code points. QLineEdit's own
// limit counts UTF-16 units: a character from outside the Basic Multilingual Plane counts
// twice there, and the limit can cut it in half.
class CharacterLimit : public QValidator
{
    Q_OBJECT

public:
    CharacterLimit(int maximum, QObject *parent);

    int maximum() const { return m_maximum; }

    // Whatever goes past the limit is taken off just before the cursor, where the text
    // that made it too long went in: typing stops at the limit, a paste is cut short,
    // and no character is ever cut in half.
    State validate(QString &text, int &cursor) const override;

    // The limit of a text box that has one, else 0.
    static int of(const QLineEdit &box);

private:
    int m_maximum;
};
