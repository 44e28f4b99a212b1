// qvrc: the resource compiler.
//   qvrc [--include DIR]... [--define NAME=VALUE]... [--res OUT.res] [--cpp OUT.cpp --symbol NAME] INPUT.rc
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "qvrc/compiler.h"
#include "qvrc/cpp_writer.h"
#include "qvrc/res_writer.h"

namespace {

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

void Usage() {
  std::cerr << "usage: qvrc [--include DIR]... [--define NAME=VALUE]... [--res OUT.res]\n"
               "            [--cpp OUT.cpp --symbol NAME] INPUT.rc\n";
}

bool WriteFile(const std::string& path, const char* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
  out.close();
  if (!out) {
    std::cerr << "qvrc: cannot write '" << path << "'\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  qvrc::Options options;
  std::string input, resPath, cppPath, symbol;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if ((a == "--include" || a == "-I") && hasValue) {
      options.includeDirs.push_back(args[++i]);
    } else if ((a == "--define" || a == "-D") && hasValue) {
      const std::string& d = args[++i];
      const std::size_t eq = d.find('=');
      options.defines.emplace_back(d.substr(0, eq), eq == std::string::npos ? std::string() : d.substr(eq + 1));
    } else if (a == "--res" && hasValue) {
      resPath = args[++i];
    } else if (a == "--cpp" && hasValue) {
      cppPath = args[++i];
    } else if (a == "--symbol" && hasValue) {
      symbol = args[++i];
    } else if (!a.empty() && a[0] != '-' && input.empty()) {
      input = a;
    } else {
      Usage();
      return kExitUsage;
    }
  }
  if (input.empty() || (!cppPath.empty() && !qvrc::IsValidSymbol(symbol))) {
    if (!cppPath.empty()) std::cerr << "qvrc: --cpp needs --symbol with a C++ identifier\n";
    Usage();
    return kExitUsage;
  }
  std::optional<std::string> script = qvrc::ReadFileFromDisk(input);
  if (!script) {
    std::cerr << "qvrc: cannot read '" << input << "'\n";
    return kExitError;
  }
  options.sourcePath = input;
  qvrc::CompileResult result = qvrc::Compile(*script, options);
  for (const qvrc::Diagnostic& d : result.errors) std::cerr << d.ToString() << '\n';
  if (!result.ok()) return kExitError;
  const std::vector<std::uint8_t> res = qvrc::WriteRes(result.resources);
  if (!resPath.empty() && !WriteFile(resPath, reinterpret_cast<const char*>(res.data()), res.size())) {
    return kExitError;
  }
  if (!cppPath.empty()) {
    const std::string cpp = qvrc::WriteCpp(res, symbol);
    if (!WriteFile(cppPath, cpp.data(), cpp.size())) return kExitError;
  }
  return 0;
}
