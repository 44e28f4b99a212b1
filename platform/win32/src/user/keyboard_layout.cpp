// The US keyboard layout.
#include "win32/detail/keyboard_layout.h"

#include "win32/detail/input_state.h"
#include "win32/virtual_keys.h"

namespace win32::detail {
namespace {

struct OemKey {
    UINT vk;
    WCHAR plain;
    WCHAR shifted;
};

constexpr OemKey kOemKeys[] = {
    {VK_OEM_1, u';', u':'},      {VK_OEM_PLUS, u'=', u'+'}, {VK_OEM_COMMA, u',', u'<'}, {VK_OEM_MINUS, u'-', u'_'},
    {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'},    {VK_OEM_3, u'`', u'~'},     {VK_OEM_4, u'[', u'{'},
    {VK_OEM_5, u'\\', u'|'},     {VK_OEM_6, u']', u'}'},    {VK_OEM_7, u'\'', u'"'},
};

constexpr char16_t kShiftedDigits[] = u")!@#$%^&*(";

// Set 1 scan codes of the keys that have them in a fixed order.
constexpr BYTE kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                  0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

bool Down(const KeyStates& k, UINT vk) { return (k[vk] & kKeyDown) != 0; }
bool Toggled(const KeyStates& k, UINT vk) { return (k[vk] & kKeyToggled) != 0; }

}  // namespace

WCHAR CharacterForKey(UINT vk, const KeyStates& keys) {
    bool shift = Down(keys, VK_SHIFT);
    bool ctrl = Down(keys, VK_CONTROL);
    bool alt = Down(keys, VK_MENU);
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl && !alt) return static_cast<WCHAR>(vk - 'A' + 1);
        bool upper = shift != Toggled(keys, VK_CAPITAL);
        return static_cast<WCHAR>(upper ? vk : vk - 'A' + 'a');
    }
    if (ctrl && !alt) {
        switch (vk) {
        case VK_OEM_4: return 0x1B;
        case VK_OEM_5: return 0x1C;
        case VK_OEM_6: return 0x1D;
        case VK_RETURN: return 0x0A;
        case VK_BACK: return 0x7F;
        case VK_SPACE: return u' ';
        case VK_CANCEL: return 0x03;
        default: return 0;
        }
    }
    if (vk >= '0' && vk <= '9') return shift ? kShiftedDigits[vk - '0'] : static_cast<WCHAR>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return Toggled(keys, VK_NUMLOCK) ? static_cast<WCHAR>(u'0' + (vk - VK_NUMPAD0)) : 0;
    for (const OemKey& k : kOemKeys)
        if (k.vk == vk) return shift ? k.shifted : k.plain;
    switch (vk) {
    case VK_SPACE: return u' ';
    case VK_RETURN: return u'\r';
    case VK_BACK: return 0x08;
    case VK_TAB: return u'\t';
    case VK_ESCAPE: return 0x1B;
    case VK_MULTIPLY: return u'*';
    case VK_ADD: return u'+';
    case VK_SUBTRACT: return u'-';
    case VK_DIVIDE: return u'/';
    case VK_DECIMAL: return Toggled(keys, VK_NUMLOCK) ? u'.' : 0;
    default: return 0;
    }
}

bool KeyForCharacter(WCHAR ch, UINT& vk, bool& shift) {
    shift = false;
    if (ch >= u'a' && ch <= u'z') {
        vk = 'A' + (ch - u'a');
        return true;
    }
    if (ch >= u'A' && ch <= u'Z') {
        vk = ch;
        shift = true;
        return true;
    }
    if (ch >= u'0' && ch <= u'9') {
        vk = ch;
        return true;
    }
    for (int d = 0; d < 10; ++d)
        if (kShiftedDigits[d] == ch) {
            vk = '0' + d;
            shift = true;
            return true;
        }
    for (const OemKey& k : kOemKeys) {
        if (k.plain == ch || k.shifted == ch) {
            vk = k.vk;
            shift = k.shifted == ch;
            return true;
        }
    }
    switch (ch) {
    case u' ': vk = VK_SPACE; return true;
    case u'\r':
    case u'\n': vk = VK_RETURN; return true;
    case u'\t': vk = VK_TAB; return true;
    case 0x08: vk = VK_BACK; return true;
    case 0x1B: vk = VK_ESCAPE; return true;
    default: return false;
    }
}

UINT ScanCodeForKey(UINT vk) {
    if (vk >= 'A' && vk <= 'Z') return kLetterScan[vk - 'A'];
    if (vk >= '1' && vk <= '9') return 0x02 + (vk - '1');
    if (vk == '0') return 0x0B;
    if (vk >= VK_F1 && vk <= VK_F10) return 0x3B + (vk - VK_F1);
    switch (vk) {
    case VK_ESCAPE: return 0x01;
    case VK_OEM_MINUS: return 0x0C;
    case VK_OEM_PLUS: return 0x0D;
    case VK_BACK: return 0x0E;
    case VK_TAB: return 0x0F;
    case VK_OEM_4: return 0x1A;
    case VK_OEM_6: return 0x1B;
    case VK_RETURN: return 0x1C;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL: return 0x1D;
    case VK_OEM_1: return 0x27;
    case VK_OEM_7: return 0x28;
    case VK_OEM_3: return 0x29;
    case VK_SHIFT:
    case VK_LSHIFT: return 0x2A;
    case VK_OEM_5: return 0x2B;
    case VK_OEM_COMMA: return 0x33;
    case VK_OEM_PERIOD: return 0x34;
    case VK_OEM_2: return 0x35;
    case VK_RSHIFT: return 0x36;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU: return 0x38;
    case VK_SPACE: return 0x39;
    case VK_CAPITAL: return 0x3A;
    case VK_F11: return 0x57;
    case VK_F12: return 0x58;
    case VK_HOME: return 0x47;
    case VK_UP: return 0x48;
    case VK_PRIOR: return 0x49;
    case VK_LEFT: return 0x4B;
    case VK_RIGHT: return 0x4D;
    case VK_END: return 0x4F;
    case VK_DOWN: return 0x50;
    case VK_NEXT: return 0x51;
    case VK_INSERT: return 0x52;
    case VK_DELETE: return 0x53;
    default: return 0;
    }
}

bool IsExtendedKey(UINT vk) {
    switch (vk) {
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_DIVIDE:
    case VK_NUMLOCK: return true;
    default: return false;
    }
}

}  // namespace win32::detail
