#include "win32/environment.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "wide_text.h"
#include "win32/detail/environment.h"
#include "win32/detail/platform_state.h"
#include "win32/error_codes.h"

namespace {

using win32::detail::FoldCase;

// A fresh process's variables.
constexpr std::pair<std::u16string_view, std::u16string_view> kDefaults[] = {
    {u"SystemRoot", u"C:\\WINDOWS"},
    {u"windir", u"C:\\WINDOWS"},
    {u"SystemDrive", u"C:"},
    {u"TEMP", u"C:\\DOCUME~1\\Engineer\\LOCALS~1\\Temp"},
    {u"TMP", u"C:\\DOCUME~1\\Engineer\\LOCALS~1\\Temp"},
    {u"USERPROFILE", u"C:\\Documents and Settings\\Engineer"},
    {u"USERNAME", u"Engineer"},
    {u"ProgramFiles", u"C:\\Program Files"},
    {u"APPDATA", u"C:\\Documents and Settings\\Engineer\\Application Data"},
};

struct Variable {
    std::u16string name;  // as first set
    std::u16string value;
};

struct Environment {
    std::mutex mutex;
    std::map<std::u16string, Variable> variables;  // by case folding of the name

    Environment() { Restore(); }
    void Restore() {
        variables.clear();
        for (const auto& [name, value] : kDefaults)
            variables[FoldCase(name)] = Variable{std::u16string(name), std::u16string(value)};
    }
};

Environment& Env() {
    static Environment environment;
    return environment;
}

bool ValidName(std::u16string_view name) { return !name.empty() && name.find(u'=') == std::u16string_view::npos; }

void ResetEnvironment() {
    Environment& env = Env();
    std::lock_guard lock(env.mutex);
    env.Restore();
}

win32::detail::ResetRegistration g_reset(win32::detail::reset_order::Kernel, &ResetEnvironment);

}  // namespace

namespace win32::detail {

std::optional<std::u16string> EnvironmentValue(std::u16string_view name) {
    Environment& env = Env();
    std::lock_guard lock(env.mutex);
    auto it = env.variables.find(FoldCase(name));
    if (it == env.variables.end()) return std::nullopt;
    return it->second.value;
}

bool SetEnvironmentValue(std::u16string_view name, std::optional<std::u16string_view> value) {
    if (!ValidName(name)) return false;
    Environment& env = Env();
    std::lock_guard lock(env.mutex);
    std::u16string key = FoldCase(name);
    if (!value) {
        env.variables.erase(key);
        return true;
    }
    auto it = env.variables.find(key);
    if (it == env.variables.end()) env.variables[key] = Variable{std::u16string(name), std::u16string(*value)};
    else it->second.value = std::u16string(*value);
    return true;
}

std::u16string ExpandEnvironment(std::u16string_view text) {
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t open = text.find(u'%', i);
        if (open == std::u16string_view::npos) break;
        std::size_t close = text.find(u'%', open + 1);
        if (close == std::u16string_view::npos) break;  // an unterminated reference stays as written
        out.append(text.substr(i, open - i));
        std::u16string_view name = text.substr(open + 1, close - open - 1);
        std::optional<std::u16string> value = name.empty() ? std::nullopt : EnvironmentValue(name);
        if (value) out.append(*value);
        else out.append(text.substr(open, close - open + 1));
        i = close + 1;
    }
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

}  // namespace win32::detail

DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size) {
    std::u16string_view key = win32::detail::WideView(name);
    if (!ValidName(key)) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    std::optional<std::u16string> value = win32::detail::EnvironmentValue(key);
    if (!value) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    if (!buffer || size <= value->size()) return static_cast<DWORD>(value->size() + 1);
    value->copy(buffer, value->size());
    buffer[value->size()] = u'\0';
    // An empty value returns 0 like a failure; the cleared last error tells them apart.
    if (value->empty()) SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(value->size());
}

BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value) {
    std::optional<std::u16string_view> newValue;
    if (value) newValue = win32::detail::WideView(value);
    if (!win32::detail::SetEnvironmentValue(win32::detail::WideView(name), newValue)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size) {
    if (!source) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string expanded = win32::detail::ExpandEnvironment(win32::detail::WideView(source));
    auto required = static_cast<DWORD>(expanded.size() + 1);
    if (destination && size >= required) {
        expanded.copy(destination, expanded.size());
        destination[expanded.size()] = u'\0';
    }
    return required;
}
