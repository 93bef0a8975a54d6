// Well-known folders on POSIX, and the parts of a path split on "/".
#include "platform/paths.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace quill::platform {

namespace {

// The value of an environment variable that holds an absolute path, without trailing
// separators (the root stays "/"); empty when it is unset or not absolute.
std::string AbsolutePathVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return "";
  std::string path = value;
  while (path.size() > 1 && IsPathSeparator(path.back())) path.pop_back();
  return path;
}

// Position of the last separator of `path`, or npos.
size_t LastSeparator(std::string_view path) { return path.rfind(kPathSeparator); }

}  // namespace

std::string_view PathFolder(std::string_view path) {
  const size_t last = LastSeparator(path);
  return last == std::string_view::npos ? std::string_view() : path.substr(0, last + 1);
}

std::string_view PathFileName(std::string_view path) {
  const size_t last = LastSeparator(path);
  return last == std::string_view::npos ? path : path.substr(last + 1);
}

std::string_view PathStem(std::string_view path) {
  const std::string_view name = PathFileName(path);
  return name.substr(0, name.rfind('.'));
}

std::string_view PathExtension(std::string_view path) {
  const std::string_view name = PathFileName(path);
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};  // none, or it begins the name
  const std::string_view after = name.substr(dot + 1);
  if (after.find(' ') != std::string_view::npos) return {};
  return after;
}

std::string WithFinalSeparator(std::string folder) {
  if (!folder.empty() && !IsPathSeparator(folder.back())) folder += kPathSeparator;
  return folder;
}

std::string ApplicationDataFolder() {
  const std::string xdg = AbsolutePathVariable("XDG_CONFIG_HOME");
  if (!xdg.empty()) return xdg;
  const std::string home = AbsolutePathVariable("HOME");
  if (home.empty()) return "";
  return WithFinalSeparator(home) + ".config";
}

std::string ProgramPath() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return "";
    if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

std::string InvocationName() {
  // The C library keeps the file name of argv[0] from the program's start.
  return program_invocation_short_name != nullptr ? program_invocation_short_name : "";
}

std::string ProgramFolder() {
  const std::string path = ProgramPath();
  const std::string_view folder = PathFolder(path);
  return folder.empty() ? "./" : std::string(folder);
}

std::string WorkingFolder() {
  std::vector<char> buffer(4096);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) {
      // A directory outside the process's root is named "(unreachable)/..." by some systems.
      if (!IsPathSeparator(buffer[0])) return "";
      return WithFinalSeparator(buffer.data());
    }
    if (errno != ERANGE) return "";
    buffer.resize(buffer.size() * 2);
  }
}

bool IsRelativePath(const std::string& path) { return path.empty() || !IsPathSeparator(path[0]); }

}  // namespace quill::platform
