/*
 * Wraps a QTimer whose running state follows from the enabled flag, the interval and one
 * process-wide clock switch, combined in sync().
 */
#include "FormTimer.h"

#include <algorithm>

namespace {
bool clockRunning = true;
}

FormTimer::FormTimer(int intervalMs, bool enabled, QObject *parent)
    : QObject(parent), m_interval(intervalMs), m_enabled(enabled)
{
    // Precise, so that a 15 ms reel timer is not stretched to the coarse timers' slack.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FormTimer::fire);
    sync();
}

void FormTimer::setInterval(int intervalMs)
{
    if (m_interval == intervalMs)
        return;
    // A stopped timer only stores the value; a running one starts its period afresh.
    m_interval = intervalMs;
    if (m_timer.isActive())
        m_timer.start(effectiveInterval());
}

void FormTimer::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    sync();
}

int FormTimer::effectiveInterval() const
{
    // An interval of 3 runs at 10 ms, though interval() still returns 3.
    return std::max(m_interval, ShortestPeriodMs);
}

bool FormTimer::fire()
{
    // A direct call can come while the QTimer is stopped.
    if (!m_enabled)
        return false;
    emit tick();
    return true;
}

void FormTimer::sync()
{
    if (m_enabled && m_interval > 0 && clockRunning)
        m_timer.start(effectiveInterval());
    else
        m_timer.stop();
}

void FormTimer::setClockRunning(bool running)
{
    clockRunning = running;
}
