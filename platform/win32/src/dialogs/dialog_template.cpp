/*
 * Parses a dialog template, classic or extended, into a DialogTemplateData: the header first, then
 * the font if the style announces one, then each control in turn. All reading goes through a
 * bounds-checked cursor whose failure is permanent, so the parsing code can read several fields
 * and test for failure once afterwards. Each control's creation data is kept as a pointer into the
 * block, which must therefore outlive the parsed result. A caller that has only a pointer gets a
 * size for the block from TemplateBound.
 */
#include "dialog_template.h"

#include <cstdint>
#include <cstring>

#include "win32/error_codes.h"
#include "win32/global_memory.h"

namespace win32::detail::dialogs {
namespace {

constexpr DWORD kDsSetFont = 0x0040;

// Keeps pos_ at or below size_. Once a read has failed, later reads return zero and do not move.
class Reader {
public:
    Reader(const BYTE* base, std::size_t size) : base_(base), size_(size) {}

    bool ok() const { return ok_; }
    std::size_t pos() const { return pos_; }
    const BYTE* at() const { return base_ + pos_; }

    bool Skip(std::size_t n) {
        // Written as a subtraction because pos_ + n could wrap round when the size is near
        // SIZE_MAX, which TemplateBound can return.
        if (!ok_ || n > size_ - pos_) return ok_ = false;
        pos_ += n;
        return true;
    }
    WORD U16() {
        WORD v = 0;
        // Copied bytewise because a field need not be aligned in memory. Skip has already moved
        // on, hence the step back by 2.
        if (Skip(2)) std::memcpy(&v, base_ + pos_ - 2, 2);
        return v;
    }
    DWORD U32() {
        DWORD v = 0;
        if (Skip(4)) std::memcpy(&v, base_ + pos_ - 4, 4);
        return v;
    }
    BYTE U8() { return Skip(1) ? base_[pos_ - 1] : BYTE{0}; }
    void Align(std::size_t n) {
        // Counted from the start of the block, not from the memory address: with n = 4, position
        // 10 gets 2 bytes of padding and position 12 none.
        std::size_t pad = (n - pos_ % n) % n;
        // Padding at the very end of the block is not needed by anything that follows.
        if (ok_ && pad > size_ - pos_)
            pos_ = size_;
        else
            Skip(pad);
    }
    std::u16string String() {
        std::u16string text;
        for (;;) {
            WORD c = U16();
            // A block that ends before the terminator also stops the loop; the partial text is
            // returned and ok() turns false.
            if (!ok_ || c == 0) break;
            text.push_back(static_cast<char16_t>(c));
        }
        return text;
    }
    // The first word decides: 0 means no name, 0xFFFF is followed by an ordinal, and anything else
    // is already the first character of a string.
    NameOrOrdinal Name() {
        NameOrOrdinal n;
        WORD first = U16();
        if (!ok_ || first == 0) return n;
        if (first == 0xFFFF) {
            n.kind = NameOrOrdinal::Kind::Ordinal;
            n.ordinal = U16();
            return n;
        }
        n.kind = NameOrOrdinal::Kind::String;
        n.text.push_back(static_cast<char16_t>(first));
        n.text += String();
        return n;
    }

private:
    const BYTE* base_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

bool ReadItem(Reader& r, bool extended, ItemTemplate& item) {
    // Every control starts on a 4-byte boundary, so this must come before its first field.
    r.Align(4);
    if (extended) {
        item.helpId = r.U32();
        item.exStyle = r.U32();
        item.style = r.U32();
    } else {
        item.style = r.U32();
        item.exStyle = r.U32();
    }
    // Positions and sizes are signed 16-bit values: 0xFFFB reads as -5.
    item.x = static_cast<short>(r.U16());
    item.y = static_cast<short>(r.U16());
    item.cx = static_cast<short>(r.U16());
    item.cy = static_cast<short>(r.U16());
    item.id = extended ? r.U32() : r.U16();
    item.windowClass = r.Name();
    item.text = r.Name();
    if (!r.ok()) return false;
    // The classic item's count includes its own word; the extended one counts what follows.
    const BYTE* countAt = r.at();
    WORD count = r.U16();
    if (!r.ok()) return false;
    if (count == 0) return true;
    // Four bytes of data are stored as count 4 in an extended item and as 6 in a classic one,
    // where the data pointer also includes the count word.
    if (extended) {
        item.data = r.at();
        item.dataSize = count;
        return r.Skip(count);
    }
    // A count of 1 could not even cover its own word, and count - 2 would wrap to a huge length.
    if (count < 2) return false;
    item.data = countAt;
    item.dataSize = count;
    return r.Skip(count - 2u);
}

}  // namespace

// On false, out may hold the part read so far, so callers must not use it.
bool ReadDialogTemplate(const void* block, std::size_t size, DialogTemplateData& out) {
    out = DialogTemplateData{};
    if (!block) return false;
    Reader r(static_cast<const BYTE*>(block), size);
    WORD first = r.U16();
    WORD second = r.U16();
    if (!r.ok()) return false;
    // In a classic template these two words are the style, low half first: 0x0040 and 0x8000 give
    // 0x80000040.
    out.extended = first == 1 && second == 0xFFFF;
    if (out.extended) {
        out.helpId = r.U32();
        out.exStyle = r.U32();
        out.style = r.U32();
    } else {
        out.style = DWORD{first} | (DWORD{second} << 16);
        out.exStyle = r.U32();
    }
    WORD count = r.U16();
    out.x = static_cast<short>(r.U16());
    out.y = static_cast<short>(r.U16());
    out.cx = static_cast<short>(r.U16());
    out.cy = static_cast<short>(r.U16());
    out.menu = r.Name();
    out.windowClass = r.Name();
    out.title = r.String();
    if (!r.ok()) return false;
    // The font fields exist only with this style bit. Reading them without it would consume the
    // start of the first control.
    if (out.style & kDsSetFont) {
        out.hasFont = true;
        out.pointSize = r.U16();
        if (out.extended) {
            out.weight = r.U16();
            out.italic = r.U8();
            out.charset = r.U8();
        }
        out.face = r.String();
        if (!r.ok()) return false;
    }
    out.items.reserve(count);
    for (WORD i = 0; i < count; ++i) {
        ItemTemplate item;
        // One malformed control rejects the whole template.
        if (!ReadItem(r, out.extended, item)) return false;
        out.items.push_back(std::move(item));
    }
    return true;
}

// Gives the size of the global memory block that holds the template, or SIZE_MAX when the pointer
// does not belong to one and its size is unknown. The last error is put back because a failed
// lookup is normal here and should not show to the caller.
std::size_t TemplateBound(const void* block) {
    DWORD saved = GetLastError();
    HGLOBAL mem = GlobalHandle(block);
    std::size_t bound = SIZE_MAX;
    if (mem) bound = GlobalSize(mem);
    SetLastError(saved);
    return bound;
}

}  // namespace win32::detail::dialogs
