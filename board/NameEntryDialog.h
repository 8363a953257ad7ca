#pragma once

#include "platform/Form.h"

class QLineEdit;
class QPushButton;

// The name entry at the end of a game whose score reaches the top ten. Confirming ranks
// the entry, rewrites the score file and shows the board.
class NameEntryDialog : public Form
{
    Q_OBJECT

public:
    NameEntryDialog();

    QLineEdit *nameBox;
    QPushButton *okButton; // OK

private:
    void confirm();
};
