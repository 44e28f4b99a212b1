#include "win32/crt_wide_streams.h"

#include <mutex>
#include <set>
#include <string>

#include "win32/code_pages.h"
#include "win32/detail/path_mapping.h"
#include "win32/detail/platform_state.h"
#include "win32/kernel_time.h"

namespace {
std::mutex g_lock;
std::set<FILE*> g_textStreams;
bool g_timeSet = false;
SYSTEMTIME g_time{};

void ResetRuntime() {
    std::lock_guard lock(g_lock);
    g_timeSet = false;
}
win32::detail::ResetRegistration s_reset(win32::detail::reset_order::Clock, &ResetRuntime);
}  // namespace

namespace win32::detail {
void SetRuntimeLocalTime(const SYSTEMTIME* time) {
    std::lock_guard lock(g_lock);
    g_timeSet = time != nullptr;
    if (time) g_time = *time;
}
}  // namespace win32::detail

FILE* _wfopen(LPCWSTR fileName, LPCWSTR mode) {
    if (fileName == nullptr || mode == nullptr) return nullptr;
    win32::detail::RealPath real;
    if (win32::detail::MapPath(fileName, real) != 0) return nullptr;
    std::string m;
    bool text = true;
    for (const WCHAR* p = mode; *p; ++p) {
        switch (*p) {
        case u'r':
        case u'w':
        case u'a':
        case u'+': m.push_back(static_cast<char>(*p)); break;
        case u'b': text = false; break;
        case u't': text = true; break;
        default: break;
        }
    }
    if (m.empty() || (m[0] != 'r' && m[0] != 'w' && m[0] != 'a')) return nullptr;
    m.push_back('b');
    FILE* f = std::fopen(real.path.c_str(), m.c_str());
    if (f && text) {
        std::lock_guard lock(g_lock);
        g_textStreams.insert(f);
    }
    return f;
}

int fputws(LPCWSTR text, FILE* stream) {
    if (text == nullptr || stream == nullptr) return EOF;
    bool textMode;
    {
        std::lock_guard lock(g_lock);
        textMode = g_textStreams.count(stream) > 0;
    }
    std::string out;
    for (const WCHAR* p = text; *p; ++p) {
        if (*p == u'\n' && textMode) {
            out += "\r\n";
            continue;
        }
        char c = '?';
        BOOL usedDefault = FALSE;
        if (WideCharToMultiByte(CP_ACP, 0, p, 1, &c, 1, "?", &usedDefault) != 1 || usedDefault) c = '?';
        out.push_back(c);
    }
    if (!out.empty() && std::fwrite(out.data(), 1, out.size(), stream) != out.size()) return EOF;
    return 0;
}

int _fclose_wide(FILE* stream) {
    if (stream == nullptr) return EOF;
    {
        std::lock_guard lock(g_lock);
        g_textStreams.erase(stream);
    }
    return std::fclose(stream);
}

std::tm _platform_localtime() {
    SYSTEMTIME st{};
    {
        std::lock_guard lock(g_lock);
        if (g_timeSet) st = g_time;
    }
    if (st.wYear == 0) GetLocalTime(&st);
    std::tm t{};
    t.tm_year = st.wYear - 1900;
    t.tm_mon = st.wMonth - 1;
    t.tm_mday = st.wDay;
    t.tm_hour = st.wHour;
    t.tm_min = st.wMinute;
    t.tm_sec = st.wSecond;
    t.tm_wday = st.wDayOfWeek;
    return t;
}
