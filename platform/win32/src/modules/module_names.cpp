// How a name given to the loader picks a module.
#include "registry_state.h"

namespace win32::detail {
namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Separators are unified so that both spellings of a path match.
std::u16string NormalisePath(std::u16string_view path) {
    std::u16string s(path);
    for (char16_t& c : s)
        if (c == u'/') c = u'\\';
    return FoldName(s);
}

std::u16string_view FilePart(std::u16string_view path) {
    std::size_t i = path.size();
    while (i > 0 && !IsSeparator(path[i - 1]) && path[i - 1] != u':') --i;
    return path.substr(i);
}

struct NameQuery {
    std::u16string folded;
    bool hasPath = false;
};

std::optional<NameQuery> ParseName(std::u16string_view name) {
    std::u16string_view file = FilePart(name);
    if (file.empty()) return std::nullopt;
    std::u16string spelled(name);
    if (file.back() == u'.')
        spelled.pop_back();  // a trailing dot: the name has no extension
    else if (file.find(u'.') == std::u16string_view::npos)
        spelled += u".dll";
    return NameQuery{NormalisePath(spelled), file.size() != name.size()};
}

bool Matches(const Module& m, const NameQuery& q) {
    if (q.hasPath) return NormalisePath(m.fileName) == q.folded;
    return FoldName(FilePart(m.fileName)) == q.folded;
}

}  // namespace

std::shared_ptr<Module> FindModuleByName(Registry& r, std::u16string_view name) {
    auto query = ParseName(name);
    if (!query) return nullptr;
    if (!r.host->removed && Matches(*r.host, *query)) return r.host;
    for (const auto& m : r.loaded)
        if (!m->removed && Matches(*m, *query)) return m;
    for (const auto& m : r.system)
        if (!m->removed && Matches(*m, *query)) return m;
    return nullptr;
}

}  // namespace win32::detail
