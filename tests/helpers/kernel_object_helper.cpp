// A second process for the tests of shared kernel objects. It runs one command, writes what it
// sees to stdout, one line each, and waits for a line on stdin wherever the test must act first.
//   lock <mutex>             takes the mutex, says "locked", waits, releases it, says "released"
//   lock-exit <mutex>        takes the mutex, says "locked" and ends without releasing it
//   read <mapping> <n>       says the first n bytes of the block in hex
//   create <mapping> <size> <hex>
//                            makes the block, writes the bytes, says "ready" (or "exists"), waits
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "win32/file_mapping.h"
#include "win32/synch.h"

namespace {

std::u16string Wide(const char* s) {
    std::u16string out;
    for (; *s; ++s) out += static_cast<char16_t>(static_cast<unsigned char>(*s));
    return out;
}

void Say(const std::string& line) {
    std::cout << line << std::endl;
}

void WaitForParent() {
    std::string line;
    std::getline(std::cin, line);
}

int Hex(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string command = argv[1];
    const std::u16string name = Wide(argv[2]);
    if (command == "lock" || command == "lock-exit") {
        HANDLE m = OpenMutexW(SYNCHRONIZE, FALSE, name.c_str());
        if (!m) return Say("no mutex"), 3;
        DWORD r = WaitForSingleObject(m, INFINITE);
        Say(r == WAIT_OBJECT_0 ? "locked" : r == WAIT_ABANDONED ? "abandoned" : "failed");
        if (command == "lock-exit") std::_Exit(0);
        WaitForParent();
        Say(ReleaseMutex(m) ? "released" : "not released");
        CloseHandle(m);
        return 0;
    }
    if (command == "read" && argc >= 4) {
        HANDLE h = OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str());
        if (!h) return Say("no block"), 3;
        const auto* p = static_cast<const unsigned char*>(MapViewOfFile(h, FILE_MAP_READ, 0, 0, 0));
        if (!p) return Say("no view"), 3;
        MEMORY_BASIC_INFORMATION info{};
        VirtualQuery(p, &info, sizeof info);
        std::size_t n = std::min<std::size_t>(std::strtoul(argv[3], nullptr, 10), info.RegionSize);
        std::string hex;
        for (std::size_t i = 0; i < n; ++i) {
            char b[3];
            std::snprintf(b, sizeof b, "%02x", p[i]);
            hex += b;
        }
        Say(hex);
        UnmapViewOfFile(p);
        CloseHandle(h);
        return 0;
    }
    if (command == "create" && argc >= 5) {
        HANDLE h = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)), name.c_str());
        if (!h) return Say("no block"), 3;
        const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
        auto* p = static_cast<unsigned char*>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0));
        if (!p) return Say("no view"), 3;
        const std::string hex = argv[4];
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2) p[i / 2] = static_cast<unsigned char>(Hex(hex[i]) * 16 + Hex(hex[i + 1]));
        Say(existed ? "exists" : "ready");
        WaitForParent();
        UnmapViewOfFile(p);
        CloseHandle(h);
        return 0;
    }
    return 2;
}
