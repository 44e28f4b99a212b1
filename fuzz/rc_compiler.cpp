// Feeds arbitrary scripts to the resource compiler, with a few in-memory files it may include
// or name; the first bytes up to a NUL, when present, become the text of "extra.h" so the
// fuzzer can also shape an included file.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "qvrc/compiler.h"
#include "qvrc/res_writer.h"

namespace {

const std::map<std::string, std::string>& FixedFiles() {
  static const std::map<std::string, std::string> files = {
      {"ids.h", "#define IDD_MAIN 100\n#define IDC_NAME 1001\n#define IDS_TITLE 1\n"},
      {"loop.h", "#include \"loop.h\"\n"},
      {"icon.pix", "pix icon\npalette\n. transparent\nk #000000\nimage 2 2\nk.\n.k\n"},
      {"cursor.pix", "pix cursor\npalette\n. transparent\nk #000000\nimage 2 2 hotspot 1 1\nk.\n.k\n"},
      {"bitmap.pix", "pix bitmap 8\npalette\nr #FF0000\nw #FFFFFF\nimage 3 1\nrwr\n"},
      {"data.bin", std::string("\0\1\2\3", 4)},
  };
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string extra;
  if (std::size_t nul = input.find('\0'); nul != std::string_view::npos) {
    extra = std::string(input.substr(0, nul));
    input = input.substr(nul + 1);
  }
  qvrc::Options options;
  options.sourcePath = "fuzz.rc";
  options.includeDirs = {"inc"};
  options.readFile = [&extra](const std::string& path) -> std::optional<std::string> {
    std::string name = path.rfind("inc/", 0) == 0 ? path.substr(4) : path;
    if (name == "extra.h" || name == "extra.pix" || name == "extra.ico") return extra;
    auto it = FixedFiles().find(name);
    if (it == FixedFiles().end()) return std::nullopt;
    return it->second;
  };
  qvrc::CompileResult result = qvrc::Compile(input, options);
  if (result.ok()) (void)qvrc::WriteRes(result.resources);
  return 0;
}
