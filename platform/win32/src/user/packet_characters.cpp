// The characters of VK_PACKET presses, kept until TranslateMessage turns the press into WM_CHAR.
#include "win32/detail/packet_characters.h"

#include <deque>
#include <map>
#include <mutex>

#include "win32/detail/platform_state.h"
#include "win32/process_thread.h"

namespace win32::detail {
namespace {

struct Packets {
    std::mutex mutex;
    std::map<DWORD, std::deque<WCHAR>> waiting;
};

Packets& ThePackets() {
    static Packets packets;
    return packets;
}

void ResetPackets() {
    std::lock_guard lock(ThePackets().mutex);
    ThePackets().waiting.clear();
}

ResetRegistration g_reset(reset_order::Windows, &ResetPackets);

}  // namespace

void PushPacketCharacter(DWORD thread, WCHAR ch) {
    std::lock_guard lock(ThePackets().mutex);
    ThePackets().waiting[thread].push_back(ch);
}

WCHAR TakePacketCharacter() {
    std::lock_guard lock(ThePackets().mutex);
    auto it = ThePackets().waiting.find(GetCurrentThreadId());
    if (it == ThePackets().waiting.end() || it->second.empty()) return 0;
    WCHAR ch = it->second.front();
    it->second.pop_front();
    return ch;
}

}  // namespace win32::detail
