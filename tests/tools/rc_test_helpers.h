#pragma once
// Helpers for the resource compiler tests: compiling from in-memory files and building
// expected bytes field by field.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qvrc/compiler.h"
#include "qvrc/resource.h"

namespace qvrc::testing {

inline CompileResult CompileWith(const std::string& script, std::map<std::string, std::string> files = {},
                                 std::vector<std::string> includeDirs = {}) {
  Options options;
  options.sourcePath = "main.rc";
  options.includeDirs = std::move(includeDirs);
  options.readFile = [files = std::move(files)](const std::string& path) -> std::optional<std::string> {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
  return Compile(script, options);
}

inline std::string Errors(const CompileResult& r) {
  std::string out;
  for (const Diagnostic& d : r.errors) out += d.ToString() + "\n";
  return out;
}

inline const Resource* FindResource(const CompileResult& r, std::uint16_t type, const ResourceId& name) {
  for (const Resource& res : r.resources) {
    if (res.type == ResourceId::Ordinal(type) && res.name == name) return &res;
  }
  return nullptr;
}

// Little-endian byte builder for expected data.
class Bytes {
 public:
  Bytes& U8(std::uint32_t v) {
    b_.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  Bytes& U16(std::uint32_t v) { return U8(v).U8(v >> 8); }
  Bytes& U32(std::uint32_t v) { return U16(v).U16(v >> 16); }
  Bytes& Str(std::u16string_view s) {
    for (char16_t c : s) U16(c);
    return U16(0);
  }
  Bytes& Ord(std::uint16_t v) { return U16(0xFFFF).U16(v); }
  Bytes& Align4() {
    while (b_.size() % 4 != 0) U8(0);
    return *this;
  }
  const std::vector<std::uint8_t>& get() const { return b_; }

 private:
  std::vector<std::uint8_t> b_;
};

inline std::uint32_t ReadU32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return static_cast<std::uint32_t>(d.at(at)) | (static_cast<std::uint32_t>(d.at(at + 1)) << 8) |
         (static_cast<std::uint32_t>(d.at(at + 2)) << 16) | (static_cast<std::uint32_t>(d.at(at + 3)) << 24);
}
inline std::uint16_t ReadU16(const std::vector<std::uint8_t>& d, std::size_t at) {
  return static_cast<std::uint16_t>(d.at(at) | (d.at(at + 1) << 8));
}

}  // namespace qvrc::testing
