#include "foundation/windowless_timer.h"

#include "win32/timers.h"

CMap<unsigned int, unsigned int, QV_CWindowlessTimer*, QV_CWindowlessTimer*> QV_CWindowlessTimer::m_these(10);

QV_CWindowlessTimer& QV_CWindowlessTimer::operator=(const QV_CWindowlessTimer& other) {
    if (this != &other) KillTimer();
    return *this;
}

QV_CWindowlessTimer::~QV_CWindowlessTimer() { KillTimer(); }

BOOL QV_CWindowlessTimer::StartTimer(DWORD milliseconds) {
    KillTimer();
    // Without a window the system ignores the proposed id and gives one of its own.
    const UINT_PTR id = ::SetTimer(nullptr, reinterpret_cast<UINT_PTR>(this), milliseconds, &TimerProc);
    m_nTimerId = static_cast<UINT>(id);
    if (m_nTimerId != id) {
        // An id the map cannot hold would never reach this object.
        ::KillTimer(nullptr, id);
        m_nTimerId = 0;
    }
    if (m_nTimerId != 0) m_these.SetAt(m_nTimerId, this);
    return m_nTimerId != 0;
}

void QV_CWindowlessTimer::KillTimer() {
    if (m_nTimerId == 0) return;
    m_these.RemoveKey(m_nTimerId);
    ::KillTimer(nullptr, m_nTimerId);
    m_nTimerId = 0;
}

void QV_CWindowlessTimer::TimerProc(HWND, UINT, UINT_PTR idEvent, DWORD) {
    QV_CWindowlessTimer* timer = nullptr;
    if (idEvent <= 0xFFFFFFFFu && m_these.Lookup(static_cast<unsigned int>(idEvent), timer) && timer) {
        timer->OnTimer();
        return;
    }
    // A tick queued before its object stopped the timer or went away.
    ::KillTimer(nullptr, idEvent);
}
