#include "context.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace qvrc::detail {
namespace {

std::string Normalize(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

}  // namespace

Context::Context(const Options& options) : options_(options) {
  files_.push_back(Normalize(options.sourcePath));
}

const std::string& Context::FileName(int index) const {
  return files_[static_cast<std::size_t>(index)];
}

int Context::AddFile(std::string path) {
  files_.push_back(std::move(path));
  return static_cast<int>(files_.size() - 1);
}

std::optional<std::string> Context::Read(const std::string& path) const {
  if (options_.readFile) return options_.readFile(path);
  return ReadFileFromDisk(path);
}

std::optional<LoadedFile> Context::Find(const std::string& rawName, int fromFile) const {
  std::string name = Normalize(rawName);
  if (name.empty()) return std::nullopt;
  std::vector<std::string> candidates;
  if (name.front() == '/') {
    candidates.push_back(name);
  } else {
    candidates.push_back(JoinPath(DirectoryOf(FileName(fromFile)), name));
    for (const std::string& dir : options_.includeDirs) candidates.push_back(JoinPath(Normalize(dir), name));
    candidates.push_back(name);
  }
  for (const std::string& path : candidates) {
    if (std::optional<std::string> text = Read(path)) return LoadedFile{path, std::move(*text)};
  }
  return std::nullopt;
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

}  // namespace qvrc::detail

namespace qvrc {

std::optional<std::string> ReadFileFromDisk(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return buffer.str();
}

}  // namespace qvrc
