// A framework window that records the WM_COMMAND notifications its controls send, in order.
#pragma once

#include <vector>

#include "mfc/afxwin.h"

namespace test_support {

struct Command {
    WORD id;
    WORD code;
    HWND from;
};

class CommandRecorder : public CWnd {
public:
    std::vector<Command> commands;
    int Count(WORD code) const {
        int n = 0;
        for (const Command& c : commands) n += c.code == code;
        return n;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND)
            commands.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace test_support
