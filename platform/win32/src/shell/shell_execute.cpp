// ShellExecuteW: checks the request, then hands the document or address to the host's open
// handler. Nothing here starts a program.
#include <algorithm>
#include <mutex>

#include "win32/detail/platform_state.h"
#include "win32/detail/shell_open.h"
#include "win32/error_codes.h"
#include "win32/files.h"
#include "win32/shell.h"

namespace win32::detail {
namespace {

struct ShellState {
    std::mutex mutex;
    ShellOpenHandler handler;
    std::vector<ShellRecord> records;
};

ShellState& State() {
    static ShellState state;
    return state;
}

void ResetShell() {
    std::lock_guard lock(State().mutex);
    State().handler = nullptr;
    State().records.clear();
}

ResetRegistration g_reset(reset_order::Modules, &ResetShell);

char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return Lower(x) == Lower(y); });
}

// A scheme is two or more letters, digits, '+', '-' or '.' before a ':' (one letter is a drive).
bool IsAddress(std::u16string_view target) {
    const size_t colon = target.find(u':');
    if (colon == std::u16string_view::npos || colon < 2) return false;
    const auto alpha = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    if (!alpha(target[0])) return false;
    return std::all_of(target.begin(), target.begin() + static_cast<std::ptrdiff_t>(colon), [&](char16_t c) {
        return alpha(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
    });
}

bool IsProgram(std::u16string_view target) {
    const size_t dot = target.find_last_of(u'.');
    const size_t slash = target.find_last_of(u"\\/");
    if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && dot < slash)) return false;
    const std::u16string_view ext = target.substr(dot);
    for (std::u16string_view program : {u".exe", u".com", u".bat", u".cmd", u".pif", u".scr", u".lnk"})
        if (EqualNoCase(ext, program)) return true;
    return false;
}

// ERROR_PATH_NOT_FOUND when the folder is missing too, ERROR_FILE_NOT_FOUND otherwise; 0 when
// the document exists.
INT_PTR MissingDocument(const std::u16string& path) {
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return 0;
    const size_t slash = path.find_last_of(u"\\/");
    if (slash != std::u16string::npos && slash > 0) {
        std::u16string folder = path.substr(0, slash);
        if (folder.size() == 2 && folder[1] == u':') folder += u'\\';
        if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES) return ERROR_PATH_NOT_FOUND;
    }
    return ERROR_FILE_NOT_FOUND;
}

// The part of an address that names a file: the path of a hierarchical address, without the
// host, query or fragment. Opaque addresses ("mailto:...") name none.
std::u16string_view AddressPath(std::u16string_view address) {
    std::u16string_view rest = address.substr(address.find(u':') + 1);
    if (rest.substr(0, 2) != u"//") return {};
    const size_t slash = rest.find(u'/', 2);
    rest = slash == std::u16string_view::npos ? std::u16string_view() : rest.substr(slash);
    return rest.substr(0, rest.find_first_of(u"?#"));
}

}  // namespace

void SetShellOpenHandler(ShellOpenHandler handler) {
    std::lock_guard lock(State().mutex);
    State().handler = std::move(handler);
}

std::vector<ShellRecord> RecordedShellRequests() {
    std::lock_guard lock(State().mutex);
    return State().records;
}

void ClearRecordedShellRequests() {
    std::lock_guard lock(State().mutex);
    State().records.clear();
}

}  // namespace win32::detail

HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters, LPCWSTR, INT nShowCmd) {
    using namespace win32::detail;
    ShellRecord record;
    record.verb = lpOperation ? lpOperation : u"";
    record.file = lpFile ? lpFile : u"";
    record.parameters = lpParameters ? lpParameters : u"";
    record.show = nShowCmd;

    const auto answer = [&](INT_PTR result) {
        record.result = result;
        std::lock_guard lock(State().mutex);
        State().records.push_back(record);
        return reinterpret_cast<HINSTANCE>(result);
    };

    if (record.file.empty()) return answer(ERROR_FILE_NOT_FOUND);
    const bool open = record.verb.empty() || EqualNoCase(record.verb, u"open");
    if (!open) return answer(SE_ERR_NOASSOC);
    const bool address = IsAddress(record.file);
    const std::u16string_view named = address ? AddressPath(record.file) : std::u16string_view(record.file);
    if (!record.parameters.empty() || IsProgram(named)) return answer(SE_ERR_ACCESSDENIED);
    if (!address) {
        if (const INT_PTR missing = MissingDocument(record.file)) return answer(missing);
    }

    ShellOpenHandler handler;
    {
        std::lock_guard lock(State().mutex);
        handler = State().handler;
    }
    if (!handler) return answer(SE_ERR_NOASSOC);
    // The handler runs unlocked: it may show windows or call the shell again.
    record.handled = true;
    return answer(handler(ShellOpenRequest{hwnd, record.file, address, nShowCmd}));
}
