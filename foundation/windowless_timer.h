// A periodic timer without a window: a thread timer of the system whose ticks the thread's
// message loop dispatches to one callback, which hands each to the object that started it.
#pragma once

#include "mfc/map.h"
#include "win32/base_types.h"

class QV_CWindowlessTimer {
public:
    QV_CWindowlessTimer() = default;
    // A copy starts idle: the system's timer stays with the object that started it.
    QV_CWindowlessTimer(const QV_CWindowlessTimer&) {}
    // Stops this object's own timer; the source's is not taken over.
    QV_CWindowlessTimer& operator=(const QV_CWindowlessTimer& other);
    virtual ~QV_CWindowlessTimer();

    // Called once per tick.
    virtual void OnTimer() = 0;

    // (Re)starts the timer; TRUE when the system gave one.
    BOOL StartTimer(DWORD milliseconds);
    void KillTimer();
    BOOL IsTimerActive() const { return m_nTimerId != 0; }

    // The running timers by id.
    static CMap<unsigned int, unsigned int, QV_CWindowlessTimer*, QV_CWindowlessTimer*> m_these;

protected:
    static void TimerProc(HWND hWnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);

private:
    UINT m_nTimerId = 0;
};
