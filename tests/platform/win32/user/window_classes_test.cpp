// Window classes: registration rules, lookup by module, class information and data.
#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;

// Registers window classes under invented module handles and checks what registration, lookup and
// the class data calls then report. Definition gives a filled-in WNDCLASSEXW, which a test bends
// in a field or two before registering it, and CreateOf makes a hidden popup so that the choice of
// class can be read back through a window. ClassNameAndClassData works on the class of the shared
// fixture instead. Registration has to come before any lookup by name, and the last error is read
// straight after the call that set it.
HINSTANCE Module(ULONG_PTR n) { return reinterpret_cast<HINSTANCE>(n * 0x10000); }

// Differs from the fixture's RecordingProc, so a test can tell which procedure a class holds.
// Default handling lets the creation messages succeed.
LRESULT OtherProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

// The structure keeps the name pointer as given, so the string must outlive its use; the callers
// pass literals. The byte counts, 16 for the class and 4 for a window, are relied on by the tests
// that read them back.
WNDCLASSEXW Definition(LPCWSTR name, HINSTANCE module, UINT style = 0) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = style;
    wc.lpfnWndProc = &OtherProc;
    wc.cbClsExtra = 16;
    wc.cbWndExtra = 4;
    wc.hInstance = module;
    // An arbitrary handle value: the tests compare it and do not draw with it.
    wc.hCursor = reinterpret_cast<HCURSOR>(0x1234);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(5 + 1));  // COLOR_WINDOW + 1
    wc.lpszMenuName = u"MainMenu";
    wc.lpszClassName = name;
    return wc;
}

// Returns null on failure and makes no further call, so the caller can still read the last error.
// Without WS_VISIBLE the window stays hidden.
HWND CreateOf(LPCWSTR cls, HINSTANCE module) {
    return CreateWindowExW(0, cls, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, module, nullptr);
}

using ClassTest = WindowTest;

TEST_F(ClassTest, RegistrationRules) {
    WNDCLASSEXW wc = Definition(u"Panel", Module(1));
    ATOM atom = RegisterClassExW(&wc);
    // Atoms for strings start at 0xC000, so a smaller result would be a failure or an integer
    // atom.
    EXPECT_GE(atom, 0xC000);
    // Same name, any case, same module: refused.
    WNDCLASSEXW again = Definition(u"PANEL", Module(1));
    EXPECT_EQ(RegisterClassExW(&again), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    // Another module may have its own class of that name; it shares the atom.
    WNDCLASSEXW other = Definition(u"panel", Module(2));
    EXPECT_EQ(RegisterClassExW(&other), atom);
    // Two global classes of one name clash whatever their modules.
    WNDCLASSEXW g1 = Definition(u"Shared", Module(1), CS_GLOBALCLASS);
    WNDCLASSEXW g2 = Definition(u"Shared", Module(2), CS_GLOBALCLASS);
    // The modules differ, as they did for the accepted Panel pair above; CS_GLOBALCLASS on both is
    // what turns the second one into a clash.
    EXPECT_NE(RegisterClassExW(&g1), 0);
    EXPECT_EQ(RegisterClassExW(&g2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
}

TEST_F(ClassTest, InvalidDefinitionsAreRefused) {
    // The label goes into the failure message. The lambdas capture nothing, so they convert to
    // plain function pointers.
    struct Case {
        const char* what;
        void (*spoil)(WNDCLASSEXW&);
    };
    // Each entry breaks a single field of an otherwise valid definition. WNDCLASSW has no cbSize
    // or hIconSm, so its size is smaller than the one the extended call requires.
    const Case cases[] = {
        {"no name", [](WNDCLASSEXW& wc) { wc.lpszClassName = nullptr; }},
        {"empty name", [](WNDCLASSEXW& wc) { wc.lpszClassName = u""; }},
        {"negative window bytes", [](WNDCLASSEXW& wc) { wc.cbWndExtra = -1; }},
        {"negative class bytes", [](WNDCLASSEXW& wc) { wc.cbClsExtra = -4; }},
        {"wrong size", [](WNDCLASSEXW& wc) { wc.cbSize = sizeof(WNDCLASSW); }},
    };
    for (const Case& c : cases) {
        // Built anew in every round, so that the damage of one case does not carry over to the
        // next.
        WNDCLASSEXW wc = Definition(u"Broken", Module(1));
        c.spoil(wc);
        // Without this, the error left by the previous case could pass for the error of this one.
        SetLastError(0);
        EXPECT_EQ(RegisterClassExW(&wc), 0) << c.what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << c.what;
    }
}

TEST_F(ClassTest, ModulesSeeTheirOwnClassesThenGlobalOnes) {
    WNDCLASSEXW local = Definition(u"LocalOnly", Module(1));
    WNDCLASSEXW global = Definition(u"Everywhere", Module(1), CS_GLOBALCLASS);
    ASSERT_NE(RegisterClassExW(&local), 0);
    ASSERT_NE(RegisterClassExW(&global), 0);
    EXPECT_NE(CreateOf(u"localonly", Module(1)), nullptr);
    // Module 2 has no class of this name and the one in module 1 is not global, so both steps of
    // the lookup fail.
    EXPECT_EQ(CreateOf(u"LocalOnly", Module(2)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    EXPECT_NE(CreateOf(u"Everywhere", Module(2)), nullptr);

    // A module's own class of the same name wins over the global one.
    WNDCLASSEXW mine = Definition(u"Everywhere", Module(2));
    // Definition asks for 4 bytes; 24 marks this class, so the window made below shows which of
    // the two was picked.
    mine.cbWndExtra = 24;
    ASSERT_NE(RegisterClassExW(&mine), 0);
    HWND h = CreateOf(u"Everywhere", Module(2));
    EXPECT_EQ(GetClassLongPtrW(h, GCL_CBWNDEXTRA), 24u);
    EXPECT_EQ(GetClassLongPtrW(h, GCLP_HMODULE), reinterpret_cast<ULONG_PTR>(Module(2)));
}

TEST_F(ClassTest, ClassInfoAndUnregistration) {
    WNDCLASSEXW wc = Definition(u"Info", Module(3), CS_DBLCLKS);
    ATOM atom = RegisterClassExW(&wc);
    WNDCLASSEXW got{};
    // Success is reported as the class atom and not just as a nonzero value. The name is matched
    // without regard to case.
    EXPECT_EQ(GetClassInfoExW(Module(3), u"INFO", &got), atom);
    EXPECT_EQ(got.style, CS_DBLCLKS);
    EXPECT_EQ(got.lpfnWndProc, &OtherProc);
    EXPECT_EQ(got.cbClsExtra, 16);
    EXPECT_EQ(got.cbWndExtra, 4);
    EXPECT_EQ(got.hCursor, wc.hCursor);
    EXPECT_EQ(got.hbrBackground, wc.hbrBackground);
    EXPECT_EQ(std::u16string(got.lpszMenuName), u"MainMenu");
    // The name comes back as it was registered, not in the capitals used for the query.
    EXPECT_EQ(std::u16string(got.lpszClassName), u"Info");
    WNDCLASSW plain{};
    // The atom takes the place of the name here, through the same parameter.
    EXPECT_TRUE(GetClassInfoW(Module(3), MAKEINTATOM(atom), &plain));
    EXPECT_EQ(plain.hInstance, Module(3));

    EXPECT_FALSE(GetClassInfoExW(Module(3), u"Missing", &got));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
    EXPECT_FALSE(UnregisterClassW(u"Info", Module(4)));  // another module's class
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
    // Needs the right module as well as the name, and no window of the class may exist; this test
    // has made none.
    EXPECT_TRUE(UnregisterClassW(u"info", Module(3)));
    EXPECT_FALSE(GetClassInfoExW(Module(3), u"Info", &got));
    // Gone, so it can be registered anew.
    EXPECT_NE(RegisterClassExW(&wc), 0);
}

TEST_F(ClassTest, ClassNameAndClassData) {
    HWND h = Create(WS_POPUP, 0, 0, 10, 10);
    WCHAR name[64];
    EXPECT_EQ(GetClassNameW(h, name, 64), 12);
    EXPECT_EQ(std::u16string(name), u"QvTestWindow");
    // Room for five characters means four and the terminator; the returned count leaves the
    // terminator out.
    EXPECT_EQ(GetClassNameW(h, name, 5), 4);  // truncated, terminated
    EXPECT_EQ(std::u16string(name), u"QvTe");
    EXPECT_EQ(GetClassLongPtrW(h, GCW_ATOM), classAtom);
    EXPECT_EQ(GetClassLongW(h, GCW_ATOM), classAtom);
    EXPECT_EQ(GetClassLongPtrW(h, GCLP_WNDPROC), reinterpret_cast<ULONG_PTR>(&RecordingProc));

    HBRUSH brush = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(0x77));
    // The return value is the previous brush, so 0 here means that the class had none.
    EXPECT_EQ(SetClassLongPtrW(h, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush)), 0u);
    EXPECT_EQ(GetClassLongPtrW(h, GCLP_HBRBACKGROUND), reinterpret_cast<ULONG_PTR>(brush));
    SetLastError(0);
    // The atom can be read but not replaced: the call returns 0 and sets an error.
    EXPECT_EQ(SetClassLongPtrW(h, GCW_ATOM, 1), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    EXPECT_EQ(GetClassLongW(h, GCLP_WNDPROC), 0u);  // a pointer does not fit
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));

    // Windows made after a change of GCL_CBWNDEXTRA get the new number of bytes.
    SetClassLongPtrW(h, GCL_CBWNDEXTRA, 32);
    HWND later = Create(WS_POPUP, 0, 0, 10, 10);
    SetLastError(0);
    // Bytes 24 to 31 are the last eight of the 32, so this succeeds only with the new size. The
    // previous value is 0 too, which is why the last error decides.
    EXPECT_EQ(SetWindowLongPtrW(later, 24, 5), 0);
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_EQ(GetWindowLongPtrW(later, 24), 5);
}

TEST_F(ClassTest, ClassExtraBytesAreBoundsChecked) {
    WNDCLASSEXW wc = Definition(u"Extra", Module(1));  // 16 class bytes
    ASSERT_NE(RegisterClassExW(&wc), 0);
    HWND h = CreateOf(u"Extra", Module(1));
    // Offset 8 plus 8 bytes ends exactly at 16, the last place where a pointer-sized value fits.
    EXPECT_EQ(SetClassLongPtrW(h, 8, 0x1122334455667788), 0u);
    EXPECT_EQ(GetClassLongPtrW(h, 8), 0x1122334455667788u);
    // In little-endian order the low half lies at offset 8 and the high half, 0x11223344, at
    // offset 12.
    EXPECT_EQ(GetClassLongW(h, 12), 0x11223344u);
    SetLastError(0);
    // 9 + 8 = 17 is one byte past the end, as is 13 + 4 for the 32-bit read below.
    EXPECT_EQ(GetClassLongPtrW(h, 9), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    EXPECT_EQ(GetClassLongW(h, 13), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
}

}  // namespace
