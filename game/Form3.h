#pragma once

#include "platform/Form.h"
#include "platform/ImageControl.h"
#include "platform/Picture.h"

class QPushButton;

// The version dialog: the about picture with the program's icon over its corner.
class Form3 : public Form
{
    Q_OBJECT

public:
    Form3();

    // Topmost first.
    QPushButton *command1;
    ImageControl image1; // the icon
    ImageControl image2; // the about picture

private:
    Picture m_icon;
    Picture m_about;
};
