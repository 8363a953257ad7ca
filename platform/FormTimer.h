#pragma once

#include <QObject>
#include <QTimer>

// A form's periodic timer. The first tick comes one interval after it is enabled
// and none after it is disabled; enabling an enabled timer changes nothing; an
// interval below the platform's shortest period runs at that period. A tick that
// falls due while the program is busy comes once, late, and is not made up.
class FormTimer : public QObject
{
    Q_OBJECT

public:
    static constexpr int ShortestPeriodMs = 10;

    FormTimer(int intervalMs, bool enabled, QObject *parent);

    int interval() const { return m_interval; }
    void setInterval(int intervalMs);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // The period the timer really runs at.
    int effectiveInterval() const;

    // Delivers one tick now, as the clock would; a disabled timer delivers none.
    bool fire();

    // For tests that count ticks themselves: timers keep their state but the
    // clock delivers nothing until it is switched back.
    static void setClockRunning(bool running);

signals:
    void tick();

private:
    void sync();

    QTimer m_timer;
    int m_interval;
    bool m_enabled;
};
