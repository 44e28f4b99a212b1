#include "win32/programs.h"

#include <map>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

#include "wide_text.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/programs.h"
#include "win32/error_codes.h"

namespace {

using win32::detail::FoldCase;
using win32::detail::ProgramEntry;
using win32::detail::ProgramStart;

constexpr UINT kStarted = 33;  // any value above 31 means success

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The parts of a plain absolute path: "X:" (or "\\server\share") and the names below it.
// Relative paths, drive-relative paths, empty names and "." or ".." are refused: nothing is
// normalised, so a path means exactly the directory it spells.
struct AbsolutePath {
    std::u16string root;
    std::vector<std::u16string> names;
};

std::vector<std::u16string> SplitNames(std::u16string_view rest) {
    std::vector<std::u16string> names;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || IsSeparator(rest[i])) {
            names.emplace_back(rest.substr(start, i - start));
            start = i + 1;
        }
    }
    return names;
}

std::optional<AbsolutePath> ParseAbsolutePath(std::u16string_view path, bool allowTrailingSeparator) {
    AbsolutePath parsed;
    std::u16string_view rest;
    auto isLetter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    if (path.size() >= 3 && isLetter(path[0]) && path[1] == u':' && IsSeparator(path[2])) {
        parsed.root = std::u16string(path.substr(0, 2));
        rest = path.substr(3);
    } else if (path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2])) {
        // \\server\share\...: the server and share form the root.
        std::vector<std::u16string> names = SplitNames(path.substr(2));
        if (names.size() < 2 || names[0].empty() || names[1].empty()) return std::nullopt;
        parsed.root = u"\\\\" + names[0] + u"\\" + names[1];
        names.erase(names.begin(), names.begin() + 2);
        parsed.names = std::move(names);
        rest = {};
    } else {
        return std::nullopt;
    }
    if (!rest.empty()) parsed.names = SplitNames(rest);
    if (allowTrailingSeparator && !parsed.names.empty() && parsed.names.back().empty()) parsed.names.pop_back();
    for (const std::u16string& name : parsed.names) {
        if (name.empty() || name == u"." || name == u"..") return std::nullopt;
        if (name.find(u':') != std::u16string::npos) return std::nullopt;
    }
    return parsed;
}

bool SameDirectory(const AbsolutePath& a, const AbsolutePath& b) {
    if (!win32::detail::EqualNoCase(a.root, b.root) || a.names.size() != b.names.size()) return false;
    for (std::size_t i = 0; i < a.names.size(); ++i)
        if (!win32::detail::EqualNoCase(a.names[i], b.names[i])) return false;
    return true;
}

struct Program {
    std::u16string name;
    ProgramEntry entry;
};

struct ProgramState {
    std::mutex mutex;
    std::optional<AbsolutePath> trusted;
    std::map<std::u16string, Program> programs;  // by case folding of the file name
    std::vector<ProgramStart> starts;
};

ProgramState& State() {
    static ProgramState state;
    return state;
}

// The program part of a command line: quoted, or up to the first blank.
std::u16string_view ProgramPart(std::u16string_view commandLine) {
    std::size_t start = commandLine.find_first_not_of(u" \t");
    if (start == std::u16string_view::npos) return {};
    commandLine.remove_prefix(start);
    if (commandLine.front() == u'"') {
        std::size_t close = commandLine.find(u'"', 1);
        return commandLine.substr(1, close == std::u16string_view::npos ? std::u16string_view::npos : close - 1);
    }
    return commandLine.substr(0, commandLine.find_first_of(u" \t"));
}

// Finds an installed program by file name; a name without extension also finds "name.exe".
std::optional<ProgramEntry> FindProgram(const ProgramState& state, std::u16string_view fileName) {
    auto it = state.programs.find(FoldCase(fileName));
    if (it == state.programs.end() && fileName.find(u'.') == std::u16string_view::npos)
        it = state.programs.find(FoldCase(std::u16string(fileName) + u".exe"));
    if (it == state.programs.end()) return std::nullopt;
    return it->second.entry;
}

// Resolves the program part against the trusted directory: the program, or WinExec's error.
std::variant<ProgramEntry, UINT> Resolve(const ProgramState& state, std::u16string_view program) {
    if (program.empty()) return UINT{ERROR_FILE_NOT_FOUND};
    bool isPath = program.find_first_of(u"\\/:") != std::u16string_view::npos;
    std::u16string_view fileName = program;
    if (isPath) {
        std::optional<AbsolutePath> path = ParseAbsolutePath(program, false);
        if (!path || path->names.empty()) return UINT{ERROR_PATH_NOT_FOUND};
        std::u16string file = path->names.back();
        path->names.pop_back();
        if (!state.trusted || !SameDirectory(*path, *state.trusted)) return UINT{ERROR_PATH_NOT_FOUND};
        std::optional<ProgramEntry> entry = FindProgram(state, file);
        if (!entry) return UINT{ERROR_FILE_NOT_FOUND};
        return *entry;
    }
    if (fileName == u"." || fileName == u"..") return UINT{ERROR_PATH_NOT_FOUND};
    if (!state.trusted) return UINT{ERROR_FILE_NOT_FOUND};
    std::optional<ProgramEntry> entry = FindProgram(state, fileName);
    if (!entry) return UINT{ERROR_FILE_NOT_FOUND};
    return *entry;
}

void ResetPrograms() {
    ProgramState& state = State();
    std::lock_guard lock(state.mutex);
    state.trusted.reset();
    state.programs.clear();
    state.starts.clear();
}

win32::detail::ResetRegistration g_reset(win32::detail::reset_order::Modules, &ResetPrograms);

}  // namespace

UINT WinExec(LPCSTR commandLine, UINT show) {
    UINT result = win32::detail::StartProgram(win32::detail::AnsiToWide(commandLine), show);
    if (result <= 31) SetLastError(result);
    return result;
}

namespace win32::detail {

bool SetTrustedProgramDirectory(std::u16string_view directory) {
    std::optional<AbsolutePath> path = ParseAbsolutePath(directory, true);
    ProgramState& state = State();
    std::lock_guard lock(state.mutex);
    state.trusted = std::move(path);
    return state.trusted.has_value();
}

void InstallProgram(std::u16string_view fileName, ProgramEntry entry) {
    ProgramState& state = State();
    std::lock_guard lock(state.mutex);
    state.programs[FoldCase(fileName)] = Program{std::u16string(fileName), std::move(entry)};
}

UINT StartProgram(const std::u16string& commandLine, UINT show) {
    ProgramState& state = State();
    std::variant<ProgramEntry, UINT> resolved;
    {
        std::lock_guard lock(state.mutex);
        resolved = Resolve(state, ProgramPart(commandLine));
        UINT result = std::holds_alternative<UINT>(resolved) ? std::get<UINT>(resolved) : kStarted;
        state.starts.push_back(ProgramStart{commandLine, result});
        if (result != kStarted) return result;
    }
    // The program runs outside the lock: it may start programs itself.
    if (const ProgramEntry& entry = std::get<ProgramEntry>(resolved)) entry(commandLine, show);
    return kStarted;
}

std::vector<ProgramStart> ProgramStarts() {
    ProgramState& state = State();
    std::lock_guard lock(state.mutex);
    return state.starts;
}

void ClearProgramStarts() {
    ProgramState& state = State();
    std::lock_guard lock(state.mutex);
    state.starts.clear();
}

}  // namespace win32::detail
