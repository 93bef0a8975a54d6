// Opening the desktop module and handing over to it.
#include "app/desktop_module.h"

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/module.h"
#include "ui/desktop.h"

namespace quill {

int RunDesktopModule(const std::vector<std::string>& paths) {
  const platform::Module module = platform::OpenProgramModule(kDesktopModuleName);
  const auto entry = reinterpret_cast<QuillDesktopEntry>(module.Symbol(kDesktopEntryName));
  if (entry == nullptr) {
    const std::string reason = module.loaded() ? platform::ModuleFileName(kDesktopModuleName) +
                                                     " has no entry point " + kDesktopEntryName
                                               : module.error();
    platform::PrintErrorLine("quillpix: the desktop mode cannot be started: " + reason);
    return 1;
  }
  std::vector<const char*> texts;
  texts.reserve(paths.size());
  for (const std::string& path : paths) texts.push_back(path.c_str());
  const QuillDesktopStart start{texts.data(), texts.size()};
  return entry(&start);
}

}  // namespace quill
