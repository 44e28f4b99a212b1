#pragma once
// Little-endian writer for the binary resource formats.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qvrc::detail {

class ByteWriter {
 public:
  void U8(std::uint32_t v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
  void U16(std::uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(std::uint32_t v) {
    U16(v);
    U16(v >> 16);
  }
  void Bytes(const std::vector<std::uint8_t>& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
  void Bytes(std::string_view b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
  // UTF-16 code units followed by a NUL.
  void String16(std::u16string_view s) {
    for (char16_t c : s) U16(c);
    U16(0);
  }
  void Align(std::size_t n) {
    while (bytes_.size() % n != 0) U8(0);
  }
  void PatchU16(std::size_t offset, std::uint32_t v) {
    bytes_[offset] = static_cast<std::uint8_t>(v);
    bytes_[offset + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  std::size_t size() const { return bytes_.size(); }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Bounds-checked little-endian reads; callers check the size first.
inline std::uint16_t ReadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace qvrc::detail
