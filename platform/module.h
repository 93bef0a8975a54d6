// The program's own modules: shared libraries opened while the program runs, and the folders
// where they are looked for.
#pragma once

#include <string>
#include <vector>

namespace quill::platform {

// One open shared library, closed when the object goes. Move-only.
class Module {
 public:
  Module() = default;
  ~Module();
  Module(Module&& other) noexcept;
  Module& operator=(Module&& other) noexcept;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // Opens the library at `path` with every symbol resolved at once and none of them offered to
  // libraries opened later. Not loaded() when that fails; error() then says why.
  static Module Open(const std::string& path);

  bool loaded() const { return handle_ != nullptr; }
  const std::string& error() const { return error_; }
  // The address of the symbol `name`, or null when the library has none (or is not loaded).
  void* Symbol(const std::string& name) const;

 private:
  friend Module OpenProgramModule(const std::string& name);

  void* handle_ = nullptr;
  std::string error_;
};

// The file name of the module `name` on this system: "lib<name>.so".
std::string ModuleFileName(const std::string& name);

// The folders where the program's modules are looked for, in order, each ending with the path
// separator: the program's own folder; <program folder>/../lib/quillpix/, where an installation
// with bin/ and lib/quillpix/ under one prefix keeps them; and the program folder's parent, so
// that a program built in a subfolder of the build tree (a test) finds the modules laid beside
// quillpix in the build root.
std::vector<std::string> ModuleFolders();

// Opens the module `name` from the first of ModuleFolders() that holds its file. When none
// holds it, the result is not loaded and its error() names the file and the folders.
Module OpenProgramModule(const std::string& name);

}  // namespace quill::platform
