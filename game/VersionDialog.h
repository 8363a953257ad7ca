#pragma once

#include "platform/Form.h"
#include "platform/ImageControl.h"
#include "platform/Picture.h"

class QPushButton;

// The version dialog: the about picture with the program's icon over its corner.
class VersionDialog : public Form
{
    Q_OBJECT

public:
    VersionDialog();

    // Topmost first.
    QPushButton *okButton;
    ImageControl icon; // the icon
    ImageControl aboutPicture; // the about picture

private:
    Picture m_icon;
    Picture m_about;
};
