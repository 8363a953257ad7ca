#pragma once

#include "platform/Form.h"

class QLineEdit;
class QPushButton;

// The name entry at the end of a game whose score reaches the top ten. Confirming ranks
// the entry, rewrites the score file and shows the board.
class Form5 : public Form
{
    Q_OBJECT

public:
    Form5();

    QLineEdit *text1;
    QPushButton *command1; // OK

private:
    void confirm();
};
