// The record of the WM_COMMAND notifications a parent window receives from its controls, in
// order: the decoding a raw window procedure calls, and a framework window that keeps it.
#pragma once

#include <vector>

#include "mfc/afxwin.h"
#include "support/command.h"

namespace test_support {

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
        if (message == WM_COMMAND) commands.push_back(CommandOf(wParam, lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace test_support
