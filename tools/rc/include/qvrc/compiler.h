#pragma once
// Compiles a resource script (the original's .rc syntax) into resources.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qvrc/resource.h"

namespace qvrc {

// Reads a whole file; nullopt when it does not exist or cannot be read.
using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

struct Options {
  // Path of the script, used in messages and as the base for relative #include and file names.
  std::string sourcePath = "<input>";
  std::vector<std::string> includeDirs;
  // Predefined macros, NAME -> replacement text (an empty text means "1").
  std::vector<std::pair<std::string, std::string>> defines;
  // Where files come from; when empty, they are read from disk.
  FileReader readFile;
  // Language of resources before the first LANGUAGE statement (English, United States).
  std::uint16_t defaultLanguage = 0x0409;
};

struct Diagnostic {
  std::string file;
  int line = 0;
  std::string message;

  // "file:line: error: message"
  std::string ToString() const;
};

struct CompileResult {
  std::vector<Resource> resources;
  std::vector<Diagnostic> errors;

  bool ok() const { return errors.empty(); }
};

CompileResult Compile(std::string_view script, const Options& options);

// Reads a file from disk; the default FileReader.
std::optional<std::string> ReadFileFromDisk(const std::string& path);

}  // namespace qvrc
