#include "qvtest/input.h"

#include "win32/detail/input_injection.h"

namespace qvtest {
namespace {

win32::detail::MouseButton ToDetail(Button b) {
    switch (b) {
    case Button::Right: return win32::detail::MouseButton::Right;
    case Button::Middle: return win32::detail::MouseButton::Middle;
    default: return win32::detail::MouseButton::Left;
    }
}

}  // namespace

void MovePointer(int x, int y) { win32::detail::InjectPointerMove(POINT{x, y}); }
void ButtonDown(Button button) { win32::detail::InjectButton(ToDetail(button), true); }
void ButtonUp(Button button) { win32::detail::InjectButton(ToDetail(button), false); }

void Click(Button button) {
    ButtonDown(button);
    ButtonUp(button);
}

void ClickAt(int x, int y, Button button) {
    MovePointer(x, y);
    Click(button);
}

void Wheel(int delta) { win32::detail::InjectWheel(delta); }
void KeyDown(UINT vk) { win32::detail::InjectKey(vk, true); }
void KeyUp(UINT vk) { win32::detail::InjectKey(vk, false); }

void PressKey(UINT vk) {
    KeyDown(vk);
    KeyUp(vk);
}

bool TypeText(std::u16string_view text) {
    bool all = true;
    for (char16_t ch : text) all = win32::detail::InjectCharacter(ch) && all;
    return all;
}

void TypeUnicode(std::u16string_view text) {
    for (char16_t unit : text) win32::detail::InjectUnicodeUnit(unit);
}

}  // namespace qvtest
