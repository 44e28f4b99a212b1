// A recording window procedure and a fixture with a registered test class.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/win32/user/control_parent_support.h"
#include "support/platform_test.h"
#include "win32/user.h"

namespace window_test {

struct Entry {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Everything RecordingProc saw, and an optional hook that may answer a message instead of
// DefWindowProcW.
struct Log {
    std::vector<Entry> entries;
    std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> hook;

    std::vector<UINT> Messages(HWND hwnd = nullptr) const {
        std::vector<UINT> out;
        for (const Entry& e : entries)
            if (!hwnd || e.hwnd == hwnd) out.push_back(e.msg);
        return out;
    }
    // The (window, message) pairs for the messages of interest, in order.
    std::vector<std::pair<HWND, UINT>> Only(std::initializer_list<UINT> wanted) const {
        std::vector<std::pair<HWND, UINT>> out;
        for (const Entry& e : entries)
            for (UINT m : wanted)
                if (e.msg == m) out.emplace_back(e.hwnd, e.msg);
        return out;
    }
};

inline Log& TheLog() {
    static Log log;
    return log;
}

inline LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TheLog().entries.push_back(Entry{hwnd, msg, wParam, lParam});
    if (TheLog().hook)
        if (std::optional<LRESULT> r = TheLog().hook(hwnd, msg, wParam, lParam)) return *r;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

inline constexpr LPCWSTR kClass = u"QvTestWindow";
inline constexpr int kWndExtra = 12;

class WindowTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        TheLog() = Log{};
        classAtom = control_test::RegisterTestClass(kClass, &RecordingProc, kWndExtra);
        ASSERT_NE(classAtom, 0);
    }
    void TearDown() override {
        TheLog() = Log{};
        PlatformTest::TearDown();
    }

    static HWND Create(DWORD style, int x, int y, int cx, int cy, HWND parent = nullptr, LONG_PTR id = 0,
                       DWORD exStyle = 0, LPCWSTR title = u"") {
        return CreateWindowExW(exStyle, kClass, title, style, x, y, cx, cy, parent,
                               reinterpret_cast<HMENU>(id), nullptr, nullptr);
    }

    ATOM classAtom = 0;
};

}  // namespace window_test
