#include "qvrc/res_writer.h"

#include "byte_writer.h"

namespace qvrc {
namespace {

void WriteId(detail::ByteWriter& w, const ResourceId& id) {
  if (id.isOrdinal) {
    w.U16(0xFFFF);
    w.U16(id.ordinal);
  } else {
    w.String16(id.name);
  }
}

void WriteEntry(detail::ByteWriter& out, const Resource& r) {
  detail::ByteWriter header;
  WriteId(header, r.type);
  WriteId(header, r.name);
  header.Align(4);
  header.U32(0);  // DataVersion
  header.U16(r.memoryFlags);
  header.U16(r.language);
  header.U32(r.version);
  header.U32(r.characteristics);
  std::vector<std::uint8_t> fields = header.Take();
  out.U32(static_cast<std::uint32_t>(r.data.size()));
  out.U32(static_cast<std::uint32_t>(fields.size() + 8));  // HeaderSize counts DataSize and itself
  out.Bytes(fields);
  out.Bytes(r.data);
  out.Align(4);
}

}  // namespace

std::vector<std::uint8_t> WriteRes(const std::vector<Resource>& resources) {
  detail::ByteWriter out;
  // The leading empty entry marks a 32-bit .res file.
  WriteEntry(out, Resource{ResourceId::Ordinal(0), ResourceId::Ordinal(0), 0, 0, 0, 0, {}});
  for (const Resource& r : resources) WriteEntry(out, r);
  return out.Take();
}

}  // namespace qvrc
