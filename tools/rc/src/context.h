#pragma once
// State shared by the stages of one compilation: the options and the files read so far.

#include <optional>
#include <string>
#include <vector>

#include "qvrc/compiler.h"

namespace qvrc::detail {

struct LoadedFile {
  std::string path;  // as found (for messages and for the next relative look-up)
  std::string text;
};

class Context {
 public:
  explicit Context(const Options& options);

  const Options& options() const { return options_; }
  const std::string& FileName(int index) const;
  int AddFile(std::string path);

  // Looks `name` up beside the file `fromFile`, then in the include directories, then as given.
  std::optional<LoadedFile> Find(const std::string& name, int fromFile) const;

 private:
  std::optional<std::string> Read(const std::string& path) const;

  const Options& options_;
  std::vector<std::string> files_;
};

// Directory part of a path ("" when there is none); backslashes count as separators.
std::string DirectoryOf(const std::string& path);
std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace qvrc::detail
