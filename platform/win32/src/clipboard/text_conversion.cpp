// The text formats converted into each other on request. Clipboard data may come from any
// program, so a block is read only up to its size and up to its first terminator.
#include <cstring>
#include <string>

#include "clipboard_store.h"
#include "win32/clipboard.h"
#include "win32/code_pages.h"
#include "win32/global_memory.h"

namespace win32::detail::clipboard {
namespace {

// The order matters twice: TextSource prefers earlier formats as the source, and
// SynthesizableFormats lists its results in this order.
constexpr UINT kTextFormats[] = {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT};

// Every format other than CF_OEMTEXT falls to CP_ACP, so callers deal with CF_UNICODETEXT before
// they ask.
UINT CodePageOf(UINT format) { return format == CF_OEMTEXT ? CP_OEMCP : CP_ACP; }

// The text of a block up to its first terminator; nullopt when it cannot be locked.
std::optional<std::u16string> ReadWide(HANDLE data) {
    auto mem = reinterpret_cast<HGLOBAL>(data);
    SIZE_T bytes = GlobalSize(mem);
    const void* p = GlobalLock(mem);
    if (!p) return std::nullopt;
    // The division drops an odd last byte: a block of 7 bytes gives 3 characters.
    std::u16string text(bytes / sizeof(WCHAR), u'\0');
    if (!text.empty()) std::memcpy(text.data(), p, text.size() * sizeof(WCHAR));
    GlobalUnlock(mem);
    // Text without a terminator is kept whole, since the copy is already bounded by the block's
    // size.
    text.resize(text.find(u'\0') == std::u16string::npos ? text.size() : text.find(u'\0'));
    return text;
}

std::optional<std::string> ReadNarrow(HANDLE data) {
    auto mem = reinterpret_cast<HGLOBAL>(data);
    SIZE_T bytes = GlobalSize(mem);
    const void* p = GlobalLock(mem);
    if (!p) return std::nullopt;
    // The text is copied with an explicit length before the unlock, so a missing terminator cannot
    // lead the read past the block.
    std::string text(static_cast<const char*>(p), bytes);
    GlobalUnlock(mem);
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return text;
}

std::optional<std::u16string> ReadAsWide(UINT format, HANDLE data) {
    if (format == CF_UNICODETEXT) return ReadWide(data);
    std::optional<std::string> narrow = ReadNarrow(data);
    if (!narrow) return std::nullopt;
    // MultiByteToWideChar fails on a zero length, so empty text is answered here and not mistaken
    // for a failed conversion.
    if (narrow->empty()) return std::u16string();
    // The first call only measures. With an explicit length no terminator is counted, and
    // BlockWith adds it later.
    int n = MultiByteToWideChar(CodePageOf(format), 0, narrow->data(), static_cast<int>(narrow->size()), nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::u16string wide(static_cast<size_t>(n), u'\0');
    MultiByteToWideChar(CodePageOf(format), 0, narrow->data(), static_cast<int>(narrow->size()), wide.data(), n);
    return wide;
}

HGLOBAL BlockWith(const void* bytes, SIZE_T size, SIZE_T terminator) {
    // Zero-initialised memory supplies the terminator. Three wide characters take 6 bytes plus 2,
    // so 8 are allocated.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size + terminator);
    if (!mem) return nullptr;
    if (void* p = GlobalLock(mem)) {
        if (size) std::memcpy(p, bytes, size);
        GlobalUnlock(mem);
        return mem;
    }
    GlobalFree(mem);
    return nullptr;
}

}  // namespace

bool IsTextFormat(UINT format) { return format == CF_UNICODETEXT || format == CF_TEXT || format == CF_OEMTEXT; }

std::optional<UINT> TextSource(const Store& s, UINT wanted) {
    if (!IsTextFormat(wanted)) return std::nullopt;
    // Formats form the outer loop, so preference beats the order of placing: with CF_OEMTEXT
    // placed before CF_TEXT, CF_UNICODETEXT is still made from CF_TEXT.
    for (UINT f : kTextFormats)
        for (const Entry& e : s.entries)
            if (e.format == f && f != wanted && !e.synthesized) return f;
    return std::nullopt;
}

std::vector<UINT> SynthesizableFormats(const Store& s) {
    std::vector<UINT> out;
    for (UINT f : kTextFormats) {
        bool placed = false;
        for (const Entry& e : s.entries) placed = placed || (e.format == f && !e.synthesized);
        // One placed text format is enough to offer the other two.
        if (!placed && TextSource(s, f)) out.push_back(f);
    }
    return out;
}

HGLOBAL ConvertText(UINT sourceFormat, HANDLE source, UINT wanted) {
    if (!source) return nullptr;
    std::optional<std::u16string> wide = ReadAsWide(sourceFormat, source);
    if (!wide) return nullptr;
    if (wanted == CF_UNICODETEXT) return BlockWith(wide->data(), wide->size() * sizeof(WCHAR), sizeof(WCHAR));
    std::string narrow;
    // WideCharToMultiByte also rejects a zero length. Empty text skips it and becomes a one-byte
    // block holding just the terminator.
    if (!wide->empty()) {
        int len = static_cast<int>(wide->size());
        // Narrow formats convert through UTF-16: CF_TEXT wanted as CF_OEMTEXT is decoded with
        // CP_ACP and encoded again with CP_OEMCP.
        int n = WideCharToMultiByte(CodePageOf(wanted), 0, wide->data(), len, nullptr, 0, nullptr, nullptr);
        if (n <= 0) return nullptr;
        narrow.resize(static_cast<size_t>(n));
        WideCharToMultiByte(CodePageOf(wanted), 0, wide->data(), len, narrow.data(), n, nullptr, nullptr);
    }
    return BlockWith(narrow.data(), narrow.size(), 1);
}

}  // namespace win32::detail::clipboard
