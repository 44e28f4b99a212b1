// Combo boxes in a popup parent at a known place on the screen, driven by injected input
// through the framework's pump. The parent records the WM_COMMAND notifications it gets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/afxwin.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "support/command_recorder.h"
#include "support/platform_test.h"
#include "win32/combobox.h"
#include "win32/listbox.h"

namespace combo_test {

using test_support::Command;
using ParentWindow = test_support::CommandRecorder;

class ComboFixture : public PlatformTest {
protected:
    static constexpr int kParentX = 100;
    static constexpr int kParentY = 100;
    static constexpr UINT kComboId = 7;

    void SetUp() override {
        PlatformTest::SetUp();
        qvtest::InstallManualClock(10000);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_POPUP | WS_VISIBLE, kParentX, kParentY,
                                    400, 400, nullptr, nullptr));
        app.m_pMainWnd = &parent;
        ::SetActiveWindow(parent.m_hWnd);
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    // The framework's pump until the queue is empty; paint messages are dispatched too, so
    // lists ask for their colours as they do on a screen.
    void Pump() {
        MSG msg;
        for (int guard = 0; guard < 10000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE); ++guard)
            ASSERT_TRUE(app.PumpMessage());
    }
    void Press(UINT vk) {
        qvtest::PressKey(vk);
        Pump();
    }
    void Type(const std::u16string& text) {
        qvtest::TypeText(text);
        Pump();
    }
    void ClickScreen(POINT p) {
        qvtest::ClickAt(p.x, p.y);
        Pump();
        // Far enough from the next click that it is no double click.
        qvtest::AdvanceClock(::GetDoubleClickTime() + 1);
    }
    static RECT WindowRect(HWND hwnd) {
        RECT r{};
        ::GetWindowRect(hwnd, &r);
        return r;
    }
    static std::u16string Text(HWND hwnd) {
        WCHAR buffer[256] = {};
        ::GetWindowTextW(hwnd, buffer, 256);
        return buffer;
    }
    static HWND ListOf(HWND combo) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        ::GetComboBoxInfo(combo, &info);
        return info.hwndList;
    }
    static HWND EditOf(HWND combo) { return ::GetDlgItem(combo, 1001); }

    CWinApp app{u"ComboTest"};
    ParentWindow parent;
};

}  // namespace combo_test
