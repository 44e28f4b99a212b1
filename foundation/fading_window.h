// A message filter mixed into a framework window: makes its window layered, sets its
// opacity and, while listening, fades it out by timer once the mouse has left it; a touch
// makes it opaque again at once.
#pragma once

#include "foundation/message_filter.h"

class AF_BFadingWindow : public QV_CMessageFilter {
public:
    AF_BFadingWindow();
    // Not virtual: destroyed as the window class it is mixed into. Stops listening.
    ~AF_BFadingWindow();
    AF_BFadingWindow(const AF_BFadingWindow&) = delete;
    AF_BFadingWindow& operator=(const AF_BFadingWindow&) = delete;

    void EnableFading(HWND hWnd, bool bEnable, int nAlpha);
    void FadeWindow(int nAlpha);
    // Leaves the window's chain; a running fade timer stops with it.
    void StopListening();

    static void TimerProc(HWND hWnd, UINT message, UINT_PTR idEvent, DWORD time);

    // The fade timer's id on the window.
    static constexpr UINT_PTR kFadeTimerId = 100;
    static constexpr UINT kFirstPeriod = 3000;
    static constexpr UINT kStepPeriod = 200;
    static constexpr int kStep = 20;

protected:
    LRESULT AfterMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual bool IsMessageAStopFadingMessage(UINT message);

    int m_nAlpha = 255;
    int m_nStartAlpha = 255;
    int m_nMinimumAlpha = 150;
    UINT_PTR m_nTimerID = 0;

private:
    static bool IsFocusWithin(HWND hWnd);
    // The window the opacity applies to: the framework window this filter is part of.
    HWND FadedWindow() const;
    void KillFadeTimer();
    void Tick();
};
