// Input: [buffer size][9 fields of 4 bytes, little-endian, signed][format bytes...]
// Each format byte is one UTF-16 unit ('%', '#' and letters come through as themselves). The
// answer must fit the buffer, end with a zero right after it, and never write past it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "win32/wide_time.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

int Field(const std::uint8_t* p) {
    std::uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return static_cast<int>(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 37 || size > 2048) return 0;
    const std::size_t bufferSize = data[0];
    std::tm t{};
    int* fields[] = {&t.tm_sec, &t.tm_min, &t.tm_hour, &t.tm_mday, &t.tm_mon, &t.tm_year, &t.tm_wday, &t.tm_yday,
                     &t.tm_isdst};
    for (int i = 0; i < 9; ++i) *fields[i] = Field(data + 1 + 4 * i);
    std::vector<WCHAR> format;
    for (std::size_t i = 37; i < size; ++i) format.push_back(static_cast<WCHAR>(data[i]));
    format.push_back(u'\0');
    // A guard unit after the buffer must stay untouched.
    std::vector<WCHAR> buffer(bufferSize + 1, u'\xFFFF');
    const std::size_t n = wcsftime(buffer.data(), bufferSize, format.data(), &t);
    Check(buffer[bufferSize] == u'\xFFFF');
    if (bufferSize == 0) return Check(n == 0), 0;
    Check(n < bufferSize);
    Check(buffer[n] == u'\0');
    return 0;
}
