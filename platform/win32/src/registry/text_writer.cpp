// Writes the registry in its text form.
#include <cstdio>
#include <cstring>
#include <utility>

#include "text_form.h"
#include "win32/detail/utf8.h"

namespace win32::detail::registry {
namespace {

constexpr std::size_t kHexLineWidth = 78;

void AppendHexUnit(std::string& out, char lead, char16_t unit) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%c%04x", lead, static_cast<unsigned>(unit));
    out += buffer;
}

bool IsControl(char16_t u) { return u < 0x20 || u == 0x7F; }

// Key names cannot hold a backslash; '%' introduces an escaped unit.
void AppendKeyName(std::string& out, std::u16string_view name) {
    for (std::size_t i = 0; i < name.size();) {
        char16_t u = name[i];
        if (u == u'%' || IsControl(u) || IsLoneSurrogate(name, i)) {
            AppendHexUnit(out, '%', u);
            ++i;
        } else {
            i += AppendUtf8(out, name, i);
        }
    }
}

void AppendQuoted(std::string& out, std::u16string_view text) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        char16_t u = text[i];
        switch (u) {
            case u'\\': out += "\\\\"; break;
            case u'"': out += "\\\""; break;
            case u'\n': out += "\\n"; break;
            case u'\r': out += "\\r"; break;
            case u'\t': out += "\\t"; break;
            default:
                if (IsControl(u) || IsLoneSurrogate(text, i)) {
                    out += '\\';
                    AppendHexUnit(out, 'u', u);
                } else {
                    i += AppendUtf8(out, text, i);
                    continue;
                }
        }
        ++i;
    }
    out += '"';
}

std::u16string Units(const std::vector<BYTE>& data) {
    std::u16string units(data.size() / 2, u'\0');
    if (!units.empty()) std::memcpy(units.data(), data.data(), units.size() * 2);
    return units;
}

// A string form fits when the data is whole units ending in a terminator.
bool EndsInTerminatedUnits(const std::vector<BYTE>& data) {
    return data.size() >= 2 && data.size() % 2 == 0 && data[data.size() - 1] == 0 && data[data.size() - 2] == 0;
}

void AppendHex(std::string& out, std::size_t lineStart, const std::vector<BYTE>& data) {
    char buffer[4];
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0) {
            out += ',';
            if (out.size() - lineStart + 3 > kHexLineWidth) {
                out += "\\\n  ";
                lineStart = out.size() - 2;
            }
        }
        std::snprintf(buffer, sizeof buffer, "%02x", static_cast<unsigned>(data[i]));
        out += buffer;
    }
}

void AppendNumber(std::string& out, const char* prefix, const std::vector<BYTE>& data) {
    unsigned long long number = 0;
    for (std::size_t i = data.size(); i-- > 0;) number = (number << 8) | data[i];
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%s%0*llx", prefix, static_cast<int>(data.size() * 2), number);
    out += buffer;
}

bool AppendMulti(std::string& out, const std::vector<BYTE>& data) {
    if (!EndsInTerminatedUnits(data)) return false;
    std::u16string units = Units(data);
    std::u16string_view list(units.data(), units.size() - 1);  // without the list's terminator
    if (!list.empty() && list.back() != 0) return false;
    out += "multi:";
    bool first = true;
    while (!list.empty()) {
        std::size_t end = list.find(u'\0');
        if (!first) out += ',';
        AppendQuoted(out, list.substr(0, end));
        list.remove_prefix(end + 1);
        first = false;
    }
    return true;
}

void AppendData(std::string& out, std::size_t lineStart, const Value& value) {
    const auto& data = value.data;
    switch (value.type) {
        case REG_SZ:
        case REG_EXPAND_SZ:
            if (EndsInTerminatedUnits(data)) {
                if (value.type == REG_EXPAND_SZ) out += "expand:";
                std::u16string units = Units(data);
                AppendQuoted(out, std::u16string_view(units.data(), units.size() - 1));
                return;
            }
            break;
        case REG_MULTI_SZ:
            if (AppendMulti(out, data)) return;
            break;
        case REG_DWORD:
            if (data.size() == 4) return AppendNumber(out, "dword:", data);
            break;
        case REG_QWORD:
            if (data.size() == 8) return AppendNumber(out, "qword:", data);
            break;
        case REG_BINARY:
            out += "hex:";
            return AppendHex(out, lineStart, data);
        default: break;
    }
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "hex(%x):", static_cast<unsigned>(value.type));
    out += buffer;
    AppendHex(out, lineStart, data);
}

void AppendValue(std::string& out, const Value& value) {
    std::size_t lineStart = out.size();
    if (value.name.empty()) out += '@';
    else AppendQuoted(out, value.name);
    out += '=';
    AppendData(out, lineStart, value);
    out += '\n';
}

void AppendTree(std::string& out, const char* rootName, const std::shared_ptr<Key>& root) {
    // Depth first, sub-keys in their order, without a recursion per level.
    std::vector<std::pair<const Key*, std::string>> pending{{root.get(), rootName}};
    while (!pending.empty()) {
        auto [key, path] = std::move(pending.back());
        pending.pop_back();
        out += "\n[" + path + "]\n";
        for (const Value& v : key->values) AppendValue(out, v);
        for (auto it = key->subkeys.rbegin(); it != key->subkeys.rend(); ++it) {
            if (it->second->isVolatile) continue;  // volatile keys live only as long as the process
            std::string childPath = path + '\\';
            AppendKeyName(childPath, it->second->name);
            pending.emplace_back(it->second.get(), std::move(childPath));
        }
    }
}

}  // namespace

std::string FormatRoots(const Roots& roots) {
    std::string out(kTextHeader);
    out += '\n';
    for (const RootEntry& e : RootEntries()) AppendTree(out, e.name, roots.*e.member);
    return out;
}

}  // namespace win32::detail::registry
