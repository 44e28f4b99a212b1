// The framework's message pump run until the queue is empty, so PreTranslateMessage sees every
// message as in a host; paint messages are only validated.
#pragma once

#include <gtest/gtest.h>

#include "mfc/afxwin.h"

inline void PumpUntilEmpty(CWinApp& app) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_PAINT) {
            ::ValidateRect(msg.hwnd, nullptr);
            continue;
        }
        ASSERT_TRUE(app.PumpMessage());
    }
}
