// Modules on POSIX: dlopen, dlsym and dlclose.
#include "platform/module.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <utility>

#include "platform/paths.h"

namespace quill::platform {

Module::~Module() {
  if (handle_ != nullptr) dlclose(handle_);
}

Module::Module(Module&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_)) {}

Module& Module::operator=(Module&& other) noexcept {
  if (this != &other) {
    if (handle_ != nullptr) dlclose(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
    error_ = std::move(other.error_);
  }
  return *this;
}

Module Module::Open(const std::string& path) {
  Module module;
  module.handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module.handle_ == nullptr) {
    const char* reason = dlerror();
    module.error_ = reason != nullptr ? reason : path + ": cannot be opened";
  }
  return module;
}

void* Module::Symbol(const std::string& name) const {
  if (handle_ == nullptr) return nullptr;
  return dlsym(handle_, name.c_str());
}

std::string ModuleFileName(const std::string& name) { return "lib" + name + ".so"; }

std::vector<std::string> ModuleFolders() {
  const std::string program = ProgramFolder();
  return {program, program + "../lib/quillpix/", program + "../"};
}

Module OpenProgramModule(const std::string& name) {
  const std::string file = ModuleFileName(name);
  const std::vector<std::string> folders = ModuleFolders();
  for (const std::string& folder : folders) {
    // A folder without the file is passed over; a file that is there but cannot be loaded ends
    // the search with its reason, rather than loading an older copy from further down.
    struct stat info {};
    if (stat((folder + file).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    return Module::Open(folder + file);
  }
  Module missing;
  missing.error_ = file + " was not found in";
  for (size_t i = 0; i < folders.size(); ++i) missing.error_ += (i == 0 ? " " : ", ") + folders[i];
  return missing;
}

}  // namespace quill::platform
