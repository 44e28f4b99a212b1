// A validating edit of any class in a framework parent, focused and driven by injected keys
// and clipboard contents, with the beeps it gave.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "mfc/afxwin.h"
#include "qvtest/beep.h"
#include "qvtest/clipboard.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/edit_control.h"
#include "win32/focus.h"
#include "win32/virtual_keys.h"

namespace validating_edit_test {

// Offsets in UTF-16 units with the end exclusive; equal values mean a bare caret.
struct Selection {
    int start;
    int end;
    bool operator==(const Selection&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Selection; failures then show the two offsets.
inline void PrintTo(const Selection& s, std::ostream* os) { *os << "(" << s.start << ", " << s.end << ")"; }

// Passing the length keeps text behind an embedded NUL.
inline std::u16string Str(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

class EditTest : public PlatformTest {
protected:
    static constexpr UINT kEditId = 100;

    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(0, 0, 400, 200), nullptr, 0));
    }
    void TearDown() override {
        if (edit && edit->GetSafeHwnd()) edit->DestroyWindow();
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }

    // Keeps a pointer without owning the edit; the helpers below need it. Injected keys go to the
    // focused window, hence the focus and the pump before a test types.
    void Create(CEdit& e, DWORD style = ES_AUTOHSCROLL) {
        edit = &e;
        ASSERT_TRUE(e.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | style, CRect(10, 10, 310, 34), &parent, kEditId));
        ::SetFocus(e.GetSafeHwnd());
        qvtest::PumpUntilIdle();
    }

    std::u16string Text() const {
        CString t;
        edit->GetWindowText(t);
        return Str(t);
    }
    Selection Sel() const {
        DWORD start = 0, end = 0;
        // The offsets come back through pointers because the packed return value has only 16 bits
        // for each.
        edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    void SetText(std::u16string_view text) {
        // The copy supplies the terminator that a string_view may lack.
        std::u16string t(text);
        edit->SetWindowText(t.c_str());
        int end = static_cast<int>(t.size());
        // Setting a text leaves the caret at the start, so it is moved to let later typing append.
        edit->SendMessage(EM_SETSEL, end, end);
    }
    void Type(std::u16string_view text) {
        ASSERT_TRUE(qvtest::TypeText(text));
        qvtest::PumpUntilIdle();
    }
    void Press(UINT vk) {
        qvtest::PressKey(vk);
        qvtest::PumpUntilIdle();
    }
    // Presses a key while the modifiers are held.
    void Chord(std::initializer_list<UINT> modifiers, UINT vk) {
        for (UINT m : modifiers) qvtest::KeyDown(m);
        qvtest::PressKey(vk);
        // Pumped before the modifiers are released, so the edit handles the key while they are
        // still down.
        qvtest::PumpUntilIdle();
        for (UINT m : modifiers) qvtest::KeyUp(m);
        qvtest::PumpUntilIdle();
    }
    void Paste(std::u16string_view text) {
        ASSERT_TRUE(qvtest::PutClipboardText(text));
        // Sent directly, so a paste does not depend on how Ctrl+V is handled.
        edit->SendMessage(WM_PASTE);
        qvtest::PumpUntilIdle();
    }
    size_t BeepCount() const { return qvtest::Beeps().size(); }

    CWnd parent;
    CEdit* edit = nullptr;
};

}  // namespace validating_edit_test
