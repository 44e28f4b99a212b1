#include "dialog_template.h"

#include "byte_writer.h"

namespace qvrc::detail {
namespace {

constexpr std::uint32_t kDsSetFont = 0x0040;

void WriteSzOrOrd(ByteWriter& w, const SzOrOrd& field) {
  switch (field.kind) {
    case SzOrOrd::Kind::None:
      w.U16(0);
      break;
    case SzOrOrd::Kind::Ordinal:
      w.U16(0xFFFF);
      w.U16(field.ordinal);
      break;
    case SzOrOrd::Kind::String:
      w.String16(field.text);
      break;
  }
}

void WriteRect(ByteWriter& w, std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy) {
  w.U16(static_cast<std::uint16_t>(x));
  w.U16(static_cast<std::uint16_t>(y));
  w.U16(static_cast<std::uint16_t>(cx));
  w.U16(static_cast<std::uint16_t>(cy));
}

void WriteHeader(ByteWriter& w, const DialogTemplate& d) {
  if (d.extended) {
    w.U16(1);       // dlgVer
    w.U16(0xFFFF);  // signature
    w.U32(d.helpId);
    w.U32(d.exStyle);
    w.U32(d.style);
  } else {
    w.U32(d.style);
    w.U32(d.exStyle);
  }
  w.U16(static_cast<std::uint32_t>(d.controls.size()));
  WriteRect(w, d.x, d.y, d.cx, d.cy);
  WriteSzOrOrd(w, d.menu);
  WriteSzOrOrd(w, d.windowClass);
  w.String16(d.caption);
  if ((d.style & kDsSetFont) != 0) {
    w.U16(d.pointSize);
    if (d.extended) {
      w.U16(d.weight);
      w.U8(d.italic);
      w.U8(d.charset);
    }
    w.String16(d.face);
  }
}

void WriteControl(ByteWriter& w, const DialogControl& c, bool extended) {
  w.Align(4);
  if (extended) {
    w.U32(c.helpId);
    w.U32(c.exStyle);
    w.U32(c.style);
  } else {
    w.U32(c.style);
    w.U32(c.exStyle);
  }
  WriteRect(w, c.x, c.y, c.cx, c.cy);
  if (extended) {
    w.U32(c.id);
  } else {
    w.U16(c.id);
  }
  WriteSzOrOrd(w, c.windowClass);
  WriteSzOrOrd(w, c.text);
  w.U16(0);  // no creation data
}

}  // namespace

std::vector<std::uint8_t> BuildDialogTemplate(const DialogTemplate& dialog) {
  ByteWriter w;
  WriteHeader(w, dialog);
  for (const DialogControl& c : dialog.controls) WriteControl(w, c, dialog.extended);
  return w.Take();
}

}  // namespace qvrc::detail
