#pragma once

#include "Twips.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <vector>

class Control;
class QEventLoop;
class QLineEdit;
class QMenuBar;
class QPushButton;

// One window of the game. It draws its windowless controls itself, in z-order,
// and routes clicks and the pointer to the topmost visible control under the mouse.
// Command buttons and the text box are real widgets placed by the same twips layout.
class Form : public QWidget
{
    Q_OBJECT

public:
    enum class Kind {
        Main,        // minimise and close buttons, centred on the screen
        Dialog,      // no control box, centred over the main window, in the taskbar
        OwnedDialog, // the same, kept out of the taskbar
    };

    Form(Kind kind, const QString &caption, QSize clientTwips, QWidget *parent = nullptr);
    ~Form() override;

    Kind kind() const { return m_kind; }

    // Topmost first: the order in which the controls are drawn over each other and hit.
    void setZOrder(std::vector<Control *> topmostFirst);
    const std::vector<Control *> &zOrder() const { return m_zOrder; }

    QPushButton *addButton(const QString &caption, const TwipsRect &place);
    // A text box that takes at most maxLength characters.
    QLineEdit *addTextBox(const TwipsRect &place, int maxLength);
    QMenuBar *addMenuBar();

    // Enter presses this button while it is enabled, unless another button holds the focus.
    void setDefaultButton(QPushButton *button);
    QPushButton *defaultButton() const { return m_defaultButton; }

    QFont defaultFont() const;
    void setBackColour(QRgb colour);

    // Where the client area starts inside the window (below the menu bar).
    QPoint clientOrigin() const;
    QSize clientSize() const { return m_clientSize; }
    // The topmost control that would take a click at this client point.
    Control *controlAt(QPoint clientPos) const;

    // Shows the form centred over the main window and returns once it has been
    // unloaded and the handler that unloaded it has ended. The main window takes
    // no input meanwhile; every timer ticks on.
    void showModal();
    void showMain();
    // Closes the form at once; the handler that calls it runs on.
    void unload();

    void updateClient(const QRect &clientRect);
    void refreshCursor();

    // The window that dialogs centre over.
    static Form *mainForm();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void arrange();
    void flushDirty();

    struct PlacedWidget
    {
        QWidget *widget;
        TwipsRect place;
    };

    Kind m_kind;
    QSize m_clientSize;
    std::optional<QRgb> m_backColour;
    std::vector<Control *> m_zOrder;
    std::vector<PlacedWidget> m_widgets;
    QMenuBar *m_menuBar = nullptr;
    QPushButton *m_defaultButton = nullptr;
    Control *m_pressed = nullptr;
    std::optional<QPoint> m_pointer;
    QEventLoop *m_modalLoop = nullptr;

    // What changed since the last frame. Controls change far more often than a
    // display shows (three reels and the title at up to 100 Hz together), so changes
    // are gathered and painted at most once a frame.
    QRegion m_dirty;
    QTimer m_frameTimer;
    QElapsedTimer m_sinceFrame;

    static Form *s_mainForm;
};
