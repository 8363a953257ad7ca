#include "Form.h"

#include "CharacterLimit.h"
#include "Control.h"
#include "Fonts.h"
#include "Program.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

Form *Form::s_mainForm = nullptr;

namespace {
constexpr int FrameMs = 16;

Qt::WindowFlags flagsFor(Form::Kind kind)
{
    const Qt::WindowFlags fixedTitle = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (kind) {
    case Form::Kind::Main:
        return Qt::Window | fixedTitle | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
               | Qt::WindowCloseButtonHint;
    case Form::Kind::Dialog:
    case Form::Kind::OwnedDialog:
        return Qt::Dialog | fixedTitle;
    }
    return Qt::Window;
}
} // namespace

Form::Form(Kind kind, const QString &caption, QSize clientTwips, QWidget *parent)
    : QWidget(kind == Kind::OwnedDialog ? (parent ? parent : mainForm()) : parent, flagsFor(kind)),
      m_kind(kind),
      m_clientSize(twipsToPixels(clientTwips))
{
    if (kind == Kind::Main && !s_mainForm)
        s_mainForm = this;
    setWindowTitle(caption);
    setFont(Fonts::windowDefault());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &Form::flushDirty);
    arrange();
}

Form::~Form()
{
    if (s_mainForm == this)
        s_mainForm = nullptr;
}

Form *Form::mainForm()
{
    return s_mainForm;
}

void Form::setZOrder(std::vector<Control *> topmostFirst)
{
    m_zOrder = std::move(topmostFirst);
    update();
}

QPushButton *Form::addButton(const QString &caption, const TwipsRect &place)
{
    auto *button = new QPushButton(caption, this);
    m_widgets.push_back({button, place});
    arrange();
    return button;
}

QLineEdit *Form::addTextBox(const TwipsRect &place, int maxLength)
{
    auto *box = new QLineEdit(this);
    box->setValidator(new CharacterLimit(maxLength, box));
    m_widgets.push_back({box, place});
    arrange();
    return box;
}

QMenuBar *Form::addMenuBar()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setNativeMenuBar(false);
    }
    arrange();
    return m_menuBar;
}

void Form::setDefaultButton(QPushButton *button)
{
    if (m_defaultButton)
        m_defaultButton->setDefault(false);
    m_defaultButton = button;
    if (button)
        button->setDefault(true);
}

QFont Form::defaultFont() const
{
    return Fonts::windowDefault();
}

void Form::setBackColour(QRgb colour)
{
    m_backColour = colour;
    update();
}

// The bar as arrange() placed it: its size hint lays its menus out anew at every call,
// and this is asked at every change of a control.
QPoint Form::clientOrigin() const
{
    return m_menuBar ? QPoint(0, m_menuBar->height()) : QPoint(0, 0);
}

// The menu bar's height is known only once its menus are in, so the window is
// laid out again whenever something is added to it.
void Form::arrange()
{
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, m_clientSize.width(), m_menuBar->sizeHint().height());
    const QPoint origin = clientOrigin();
    for (const PlacedWidget &placed : m_widgets)
        placed.widget->setGeometry(placed.place.toPixels().translated(origin));
    setFixedSize(m_clientSize.width(), m_clientSize.height() + origin.y());
}

Control *Form::controlAt(QPoint clientPos) const
{
    for (Control *control : m_zOrder) {
        if (control->isVisible() && control->takesMouse() && control->geometry().contains(clientPos))
            return control;
    }
    return nullptr;
}

void Form::showModal()
{
    arrange();
    setWindowModality(Qt::ApplicationModal);
    Form *owner = mainForm() != this ? mainForm() : nullptr;
    show();
    // Centred by the outer frames, which are known only once the window is shown.
    if (owner)
        move(owner->frameGeometry().center() - (frameGeometry().center() - pos()));
    activateWindow();
    if (m_defaultButton && !focusWidget())
        m_defaultButton->setFocus();

    QEventLoop loop;
    m_modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_modalLoop = nullptr;
    // Without a window manager nobody hands the focus back to the window below.
    if (owner && owner->isVisible())
        owner->activateWindow();
}

void Form::showMain()
{
    arrange();
    if (const QScreen *screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    activateWindow();
}

void Form::unload()
{
    hide();
    if (m_modalLoop)
        m_modalLoop->quit();
}

void Form::updateClient(const QRect &clientRect)
{
    // Only the client area: a control that reaches under the menu bar, as the title does,
    // would otherwise have the bar lay out and draw its menus again at every change.
    const QRect visible = clientRect.intersected(QRect(QPoint(0, 0), m_clientSize));
    if (visible.isEmpty())
        return;
    m_dirty += visible.translated(clientOrigin());
    if (m_frameTimer.isActive())
        return;
    const qint64 elapsed = m_sinceFrame.isValid() ? m_sinceFrame.elapsed() : FrameMs;
    m_frameTimer.start(int(std::max<qint64>(0, FrameMs - elapsed)));
}

void Form::flushDirty()
{
    m_sinceFrame.start();
    update(m_dirty);
    m_dirty = QRegion();
}

void Form::refreshCursor()
{
    Control *control = m_pointer ? controlAt(*m_pointer) : nullptr;
    const Qt::CursorShape shape = control ? control->cursor() : Qt::ArrowCursor;
    if (cursor().shape() != shape)
        setCursor(shape);
}

void Form::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QColor back = m_backColour ? QColor(*m_backColour) : palette().color(QPalette::Window);
    const QPoint origin = clientOrigin();
    painter.translate(origin);
    // One rectangle of the region at a time, each its own clip: under a clip of several
    // rectangles the raster engine gives up its plain copies for filling span by span,
    // which it hands to a pool of threads, at a cost far above the copying itself.
    for (const QRect &rect : event->region()) {
        const QRect dirty = rect.translated(-origin);
        painter.setClipRect(dirty);
        painter.fillRect(dirty, back);
        for (auto it = m_zOrder.rbegin(); it != m_zOrder.rend(); ++it) {
            const Control *control = *it;
            if (control->isVisible() && control->paintedRect().intersects(dirty))
                control->paint(painter);
        }
    }
}

void Form::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = controlAt(event->position().toPoint() - clientOrigin());
    QWidget::mousePressEvent(event);
}

// A click is a press and a release over the same control, as on the original.
void Form::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    Control *pressed = std::exchange(m_pressed, nullptr);
    if (pressed && pressed == controlAt(event->position().toPoint() - clientOrigin()) && pressed->isEnabled())
        emit pressed->clicked();
}

void Form::mouseMoveEvent(QMouseEvent *event)
{
    m_pointer = event->position().toPoint() - clientOrigin();
    refreshCursor();
    QWidget::mouseMoveEvent(event);
}

void Form::leaveEvent(QEvent *event)
{
    m_pointer.reset();
    QWidget::leaveEvent(event);
}

void Form::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A button that holds the focus takes Enter itself; otherwise the default one does.
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        QPushButton *target = focused ? focused : m_defaultButton;
        if (target && target->isEnabled())
            target->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::closeEvent(QCloseEvent *event)
{
    // A dialog without a control box has no way to be closed but its OK button.
    if (m_kind != Kind::Main) {
        event->ignore();
        return;
    }
    event->accept();
    Program::end();
}
