/*
 * Tests the emulated Win32 module loader through LoadLibraryW, GetProcAddress, FreeLibrary and
 * their relatives, using comctl32, the host executable and a small library registered by the tests
 * themselves. Static registration objects put that library into the registry before main runs, and
 * its entry point appends to a shared log which the fixture empties before a test body starts. A
 * test drives the loader and then compares the log, the handles and the last error with what is
 * expected. Loads are counted, so a test must balance them with frees or rely on a platform reset
 * to unload what is left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvtest/modules.h"
#include "support/platform_test.h"
#include "win32/commctrl.h"
#include "win32/detail/module_registry.h"
#include "win32/error_codes.h"
#include "win32/modules.h"

using win32::detail::Export;
using win32::detail::ProcAs;

namespace {

// Entry calls of the test's own system modules, in order.
struct EntryCall {
    HINSTANCE module;
    DWORD reason;
    // True when the entry point got a non-null reserved argument. Windows uses that on process
    // attach to tell a static load from a dynamic one.
    bool reservedSet;
};
std::vector<EntryCall> g_calls;
// What RecordingEntry answers to a process attach. A test sets it to FALSE to make a load fail,
// and SetUp puts TRUE back so the failure cannot spread to later tests.
BOOL g_attachResult = TRUE;

// Logs the call before answering, so a refused attach is still visible in the log. Reasons other
// than process attach get TRUE whatever g_attachResult says.
BOOL RecordingEntry(HINSTANCE module, DWORD reason, LPVOID reserved) {
    g_calls.push_back({module, reason, reserved != nullptr});
    return reason == DLL_PROCESS_ATTACH ? g_attachResult : TRUE;
}

// The two exports return different numbers, so a call through a looked-up pointer shows which
// function was found.
int Answer() { return 42; }
int Other() { return 7; }

// Registered the way other parts of the platform register their libraries.
win32::detail::SystemModuleRegistration g_testModule({
    u"C:\\Windows\\System32\\qvtestmod.dll",
    nullptr,
    0,
    {Export("Answer", &Answer)},
    &RecordingEntry,
});
// A second registration of the same library adds to its exports.
win32::detail::SystemModuleRegistration g_testModuleMore({u"C:\\Windows\\System32\\QVTESTMOD.DLL", nullptr, 0,
                                                          {Export("Other", &Other)}, nullptr});

class Modules : public PlatformTest {
protected:
    // The log is cleared after the base SetUp, so entry calls made during that step would not be
    // counted against the test.
    void SetUp() override {
        PlatformTest::SetUp();
        g_calls.clear();
        g_attachResult = TRUE;
    }
    // Reduces the log to its reasons, in call order, so a test can compare the whole sequence at
    // once. The module and the reserved flag are dropped and need a look at g_calls itself.
    static std::vector<DWORD> Reasons() {
        std::vector<DWORD> r;
        for (const EntryCall& c : g_calls) r.push_back(c.reason);
        return r;
    }
};

TEST_F(Modules, NamesMatchAsTheLoaderMatchesThem) {
    struct Case {
        const char16_t* name;
        bool found;
    };
    const Case cases[] = {
        {u"comctl32.dll", true},
        {u"COMCTL32.DLL", true},
        {u"comctl32", true},  // ".dll" is assumed without an extension
        {u"C:\\Windows\\System32\\comctl32.dll", true},
        {u"c:\\windows\\SYSTEM32\\Comctl32", true},
        {u"comctl32.", false},  // the trailing dot says: no extension
        {u"D:\\Windows\\System32\\comctl32.dll", false},
        {u"System32\\comctl32.dll", false},  // a path must match the whole path
        {u"comctl32.exe", false},
        {u"comctl", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        // Clearing the last error first keeps a code left by an earlier case from satisfying the
        // check below.
        SetLastError(0);
        HMODULE m = LoadLibraryW(c.name);
        EXPECT_EQ(m != nullptr, c.found) << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
        if (m) {
            // Whatever spelling was used to load it, the library must have one handle.
            // GetModuleHandleW adds no reference, so the single FreeLibrary below balances the
            // load.
            EXPECT_EQ(m, GetModuleHandleW(u"comctl32"));
            EXPECT_TRUE(FreeLibrary(m));
        } else {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
        }
    }
    EXPECT_EQ(GetModuleHandleW(u"comctl32.dll"), nullptr);  // every load was freed again
}

TEST_F(Modules, SystemModuleIsAttachedOnceAndDetachedAtTheLastFree) {
    EXPECT_EQ(GetModuleHandleW(u"qvtestmod"), nullptr);
    HMODULE a = LoadLibraryW(u"qvtestmod.dll");
    ASSERT_NE(a, nullptr);
    HMODULE b = LoadLibraryW(u"QvTestMod");
    EXPECT_EQ(a, b);
    EXPECT_EQ(GetModuleHandleW(u"qvtestmod"), a);
    // Two loads gave one entry call: the second load just raised the reference count.
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].module, a);
    EXPECT_EQ(g_calls[0].reason, DLL_PROCESS_ATTACH);
    EXPECT_FALSE(g_calls[0].reservedSet);  // a dynamic load

    EXPECT_TRUE(FreeLibrary(a));
    // One of two references is gone, so the log must not show a detach yet. The next free takes
    // the count from 1 to 0 and brings it.
    EXPECT_EQ(Reasons(), std::vector<DWORD>{DLL_PROCESS_ATTACH});
    EXPECT_TRUE(FreeLibrary(b));
    EXPECT_EQ(Reasons(), (std::vector<DWORD>{DLL_PROCESS_ATTACH, DLL_PROCESS_DETACH}));
    EXPECT_EQ(GetModuleHandleW(u"qvtestmod"), nullptr);

    SetLastError(0);
    EXPECT_FALSE(FreeLibrary(a));  // the handle died with the module
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GetProcAddress(a, "Answer"), nullptr);
}

TEST_F(Modules, FailedAttachIsFollowedByDetachAndTheLoadFails) {
    // Makes RecordingEntry refuse the attach. The log is then expected to hold a detach as well,
    // although the caller never received a handle to free.
    g_attachResult = FALSE;
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(u"qvtestmod"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    EXPECT_EQ(Reasons(), (std::vector<DWORD>{DLL_PROCESS_ATTACH, DLL_PROCESS_DETACH}));
    EXPECT_EQ(GetModuleHandleW(u"qvtestmod"), nullptr);
}

TEST_F(Modules, ResetUnloadsWhatLoadLibraryLoaded) {
    ASSERT_NE(LoadLibraryW(u"qvtestmod"), nullptr);
    ASSERT_NE(LoadLibraryW(u"qvtestmod"), nullptr);
    // Two references are outstanding and neither was freed. The reset must drop both, yet run the
    // detach once.
    qvtest::ResetPlatform();
    EXPECT_EQ(Reasons(), (std::vector<DWORD>{DLL_PROCESS_ATTACH, DLL_PROCESS_DETACH}));
    EXPECT_EQ(GetModuleHandleW(u"qvtestmod"), nullptr);
}

TEST_F(Modules, ExportsAreFoundByNameAndCanBeRemoved) {
    HMODULE m = LoadLibraryW(u"qvtestmod");
    ASSERT_NE(m, nullptr);
    auto answer = ProcAs<int (*)()>(GetProcAddress(m, "Answer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    auto other = ProcAs<int (*)()>(GetProcAddress(m, "Other"));  // from the second registration
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other(), 7);

    // In turn: wrong case, an unknown name, an empty name, a null pointer, and the value 1, which
    // Win32 reads as an ordinal instead of a string address. None of them matches an export.
    for (LPCSTR name : {"answer", "Missing", "", static_cast<LPCSTR>(nullptr), reinterpret_cast<LPCSTR>(1)}) {
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(m, name), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    }

    EXPECT_TRUE(qvtest::RemoveFunction(u"qvtestmod", "Answer"));
    // The second removal reports false because the export is already gone.
    EXPECT_FALSE(qvtest::RemoveFunction(u"qvtestmod", "Answer"));
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(m, "Answer"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_NE(GetProcAddress(m, "Other"), nullptr);

    qvtest::ResetPlatform();
    // The reset also unloaded the library, so the old handle cannot be used and a fresh load is
    // needed to see the restored export.
    m = LoadLibraryW(u"qvtestmod");
    EXPECT_NE(GetProcAddress(m, "Answer"), nullptr);  // the reset restored it
    FreeLibrary(m);
}

TEST_F(Modules, RemovedModuleIsMissingUntilReset) {
    EXPECT_TRUE(qvtest::RemoveModule(u"comctl32.dll"));
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(u"comctl32.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    // False covers both a module that was already removed and, on the next line, one that was
    // never registered.
    EXPECT_FALSE(qvtest::RemoveModule(u"comctl32.dll"));
    EXPECT_FALSE(qvtest::RemoveModule(u"nosuch.dll"));
    qvtest::ResetPlatform();
    HMODULE m = LoadLibraryW(u"comctl32.dll");
    EXPECT_NE(m, nullptr);
    FreeLibrary(m);
}

TEST_F(Modules, CommonControlsReportVersionSix) {
    HMODULE m = LoadLibraryW(u"comctl32.dll");
    ASSERT_NE(m, nullptr);
    auto getVersion = ProcAs<DLLGETVERSIONPROC>(GetProcAddress(m, "DllGetVersion"));
    ASSERT_NE(getVersion, nullptr);

    DLLVERSIONINFO info{};
    // The callee reads cbSize to learn which structure it was given, so it must be set before the
    // call. The larger DLLVERSIONINFO2 further down is recognised the same way, through the size
    // in its first member.
    info.cbSize = sizeof info;
    ASSERT_EQ(getVersion(&info), S_OK);
    EXPECT_EQ(info.dwMajorVersion, 6u);
    EXPECT_EQ(info.dwMinorVersion, 0u);
    EXPECT_EQ(info.dwBuildNumber, 2600u);
    EXPECT_EQ(info.dwPlatformID, DLLVER_PLATFORM_NT);

    DLLVERSIONINFO2 info2{};
    info2.info1.cbSize = sizeof info2;
    ASSERT_EQ(getVersion(&info2.info1), S_OK);
    // The macro packs four 16-bit parts from high to low: 6, 0, 2600 (0xA28) and 0 give
    // 0x000600000A280000.
    EXPECT_EQ(info2.ullVersion, MAKEDLLVERULL(6, 0, 2600, 0));

    DLLVERSIONINFO small{};
    // One byte short of the smallest accepted structure. The call must fail and leave the zeroed
    // fields as they were.
    small.cbSize = sizeof small - 1;
    EXPECT_EQ(getVersion(&small), E_INVALIDARG);
    EXPECT_EQ(small.dwMajorVersion, 0u);
    EXPECT_EQ(getVersion(nullptr), E_INVALIDARG);

    EXPECT_NE(GetProcAddress(m, "InitCommonControlsEx"), nullptr);
    INITCOMMONCONTROLSEX init{sizeof init, ICC_WIN95_CLASSES};
    EXPECT_TRUE(InitCommonControlsEx(&init));
    // The structure holds two 4-byte fields, so a size of 4 covers the size field alone and is
    // refused.
    init.dwSize = 4;
    EXPECT_FALSE(InitCommonControlsEx(&init));
    EXPECT_FALSE(InitCommonControlsEx(nullptr));
    FreeLibrary(m);
}

TEST_F(Modules, ExecutableModuleAndItsFileName) {
    HMODULE host = GetModuleHandleW(nullptr);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(GetModuleHandleW(u"host.exe"), host);
    EXPECT_EQ(GetModuleHandleW(u"C:\\Program Files\\Env\\Bin\\HOST.EXE"), host);
    EXPECT_EQ(GetModuleHandleW(u"host"), nullptr);  // looked up as host.dll
    EXPECT_EQ(LoadLibraryW(u"host.exe"), host);
    EXPECT_TRUE(FreeLibrary(host));
    // One load is matched by two frees here, and both succeed without unloading the executable.
    EXPECT_TRUE(FreeLibrary(host));  // the loader's own reference stays
    EXPECT_EQ(GetModuleHandleW(nullptr), host);

    const std::u16string full = u"C:\\Program Files\\Env\\Bin\\host.exe";
    WCHAR buffer[64];
    // The returned length leaves out the terminator: 33 for this path, which fits in 64
    // characters.
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 64), full.size());
    EXPECT_EQ(std::u16string(buffer), full);
    EXPECT_EQ(GetModuleFileNameW(host, buffer, 64), full.size());

    // Renames the host module without changing its handle, so lookups by the new name must give
    // the same handle until the reset restores the old path.
    qvtest::SetHostModuleFileName(u"D:\\Tools\\gallery.exe");
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 64), 20u);
    EXPECT_EQ(std::u16string(buffer), u"D:\\Tools\\gallery.exe");
    EXPECT_EQ(GetModuleHandleW(u"gallery.exe"), host);
    qvtest::ResetPlatform();
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 64), full.size());
}

TEST_F(Modules, ModuleFileNameIsTruncatedAsDocumented) {
    const std::u16string full = u"C:\\Program Files\\Env\\Bin\\host.exe";
    const DWORD n = static_cast<DWORD>(full.size());
    struct Case {
        DWORD size;
        DWORD result;
        bool insufficient;
    };
    // With n = 33, size 34 holds the path and its terminator. Size 33 returns 33 but stores 32
    // characters, size 5 stores "C:\P", and size 1 stores just the terminator. A truncated call
    // returns the buffer size, so the length alone cannot show that 33 was a truncation; the last
    // error does.
    const Case cases[] = {{n + 1, n, false}, {n, n, true}, {5, 5, true}, {1, 1, true}};
    for (const Case& c : cases) {
        // The four extra elements are guards. They keep buffer[c.size] inside the vector, where an
        // overrun would replace the '#'.
        std::vector<WCHAR> buffer(c.size + 4, u'#');
        SetLastError(0);
        EXPECT_EQ(GetModuleFileNameW(nullptr, buffer.data(), c.size), c.result) << c.size;
        EXPECT_EQ(GetLastError(), c.insufficient ? static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER) : 0u) << c.size;
        // One element is kept for the terminator, hence size - 1.
        const std::size_t copied = std::min<std::size_t>(full.size(), c.size - 1);
        EXPECT_EQ(std::u16string(buffer.data()), full.substr(0, copied)) << c.size;
        EXPECT_EQ(buffer[c.size], u'#') << "wrote past the buffer at size " << c.size;
    }
    WCHAR one = u'#';
    SetLastError(0);
    // With size 0 there is no room even for a terminator, so the character must stay untouched.
    EXPECT_EQ(GetModuleFileNameW(nullptr, &one, 0), 0u);
    EXPECT_EQ(one, u'#');
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    SetLastError(0);
    EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(0x1234), &one, 1), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST_F(Modules, LoadedLibraryIsAttachedAtRegistrationAndDetachedAtItsEnd) {
    win32::detail::ModuleDescription d;
    d.fileName = u"C:\\Program Files\\Env\\qvlinked.dll";
    d.entry = &RecordingEntry;
    d.exports = {Export("Answer", &Answer)};
    HMODULE m = win32::detail::RegisterLoadedModule(d);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].reason, DLL_PROCESS_ATTACH);
    EXPECT_TRUE(g_calls[0].reservedSet);  // a static load

    EXPECT_EQ(GetModuleHandleW(u"qvlinked.dll"), m);
    EXPECT_EQ(LoadLibraryW(u"C:\\Program Files\\Env\\qvlinked.dll"), m);
    EXPECT_TRUE(FreeLibrary(m));
    // Again one more free than loads, and no detach may be logged.
    EXPECT_TRUE(FreeLibrary(m));  // never unloads: the loader holds it
    EXPECT_EQ(g_calls.size(), 1u);

    WCHAR buffer[MAX_PATH];
    // Building the string from the returned length checks that length together with the text.
    EXPECT_EQ(std::u16string(buffer, GetModuleFileNameW(m, buffer, MAX_PATH)), d.fileName);

    // Survives a reset, with its exports restored.
    EXPECT_TRUE(qvtest::RemoveFunction(u"qvlinked", "Answer"));
    qvtest::ResetPlatform();
    EXPECT_EQ(GetModuleHandleW(u"qvlinked.dll"), m);
    EXPECT_NE(GetProcAddress(m, "Answer"), nullptr);

    // A reset does not remove this module, so the test has to unregister it or it would remain for
    // the tests that follow.
    win32::detail::UnregisterLoadedModule(m);
    EXPECT_EQ(Reasons(), (std::vector<DWORD>{DLL_PROCESS_ATTACH, DLL_PROCESS_DETACH}));
    EXPECT_EQ(GetModuleHandleW(u"qvlinked.dll"), nullptr);
    EXPECT_EQ(LoadLibraryW(u"qvlinked.dll"), nullptr);
}

TEST_F(Modules, DataFileMappingRunsNoCodeAndServesNoExports) {
    HMODULE data = LoadLibraryExW(u"qvtestmod", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(g_calls.empty());
    // A library mapped as data does not count as loaded, so a lookup by name misses it although a
    // handle to it exists.
    EXPECT_EQ(GetModuleHandleW(u"qvtestmod"), nullptr);
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(data, "Answer"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_TRUE(FreeLibrary(data));
    EXPECT_FALSE(FreeLibrary(data));

    // Once the library is loaded, a data-file load shares its handle.
    HMODULE code = LoadLibraryW(u"qvtestmod");
    EXPECT_EQ(LoadLibraryExW(u"qvtestmod", nullptr, LOAD_LIBRARY_AS_DATAFILE), code);
    // Both loads counted on the shared handle, so two frees are needed before the detach runs.
    FreeLibrary(code);
    FreeLibrary(code);
    EXPECT_EQ(Reasons(), (std::vector<DWORD>{DLL_PROCESS_ATTACH, DLL_PROCESS_DETACH}));
}

TEST_F(Modules, ThreadNotificationsSkipLibrariesThatDisabledThem) {
    HMODULE m = LoadLibraryW(u"qvtestmod");
    ASSERT_NE(m, nullptr);
    win32::detail::NotifyThreadLibraries(DLL_THREAD_ATTACH);
    EXPECT_TRUE(DisableThreadLibraryCalls(m));
    win32::detail::NotifyThreadLibraries(DLL_THREAD_DETACH);
    // Read before the final FreeLibrary, so no process detach is listed. The thread attach came
    // before the calls were disabled and is logged; the thread detach came after and is not.
    EXPECT_EQ(Reasons(), (std::vector<DWORD>{DLL_PROCESS_ATTACH, DLL_THREAD_ATTACH}));
    EXPECT_FALSE(DisableThreadLibraryCalls(nullptr));
    FreeLibrary(m);
}

}  // namespace
