#include "win32/debug_output.h"

#include <mutex>

#include "wide_text.h"
#include "win32/detail/debug_output.h"
#include "win32/detail/platform_state.h"

namespace {

struct DebugSink {
    std::mutex mutex;
    std::vector<std::u16string> texts;
};

DebugSink& Sink() {
    static DebugSink sink;
    return sink;
}

void Append(std::u16string text) {
    DebugSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    sink.texts.push_back(std::move(text));
}

win32::detail::ResetRegistration g_reset(win32::detail::reset_order::Kernel, &win32::detail::ClearDebugOutputTexts);

}  // namespace

void OutputDebugStringW(LPCWSTR text) {
    if (text) Append(std::u16string(win32::detail::WideView(text)));
}

void OutputDebugStringA(LPCSTR text) {
    if (text) Append(win32::detail::AnsiToWide(text));
}

namespace win32::detail {

std::vector<std::u16string> DebugOutputTexts() {
    DebugSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    return sink.texts;
}

void ClearDebugOutputTexts() {
    DebugSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    sink.texts.clear();
}

}  // namespace win32::detail
