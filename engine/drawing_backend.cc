// Opening the drawing module once per process.
#include "engine/drawing_backend.h"

#include <string>
#include <utility>

#include "platform/module.h"

namespace quill {
namespace {

// The module once it is open. Never closed: the drawing libraries keep fonts and caches until
// the process ends, and leak reports at the exit need their code still mapped.
platform::Module* drawing_module = nullptr;

const QuillDrawingTable* OpenDrawingModule() {
  platform::Module module = platform::OpenProgramModule(kDrawingModuleName);
  const auto entry =
      reinterpret_cast<QuillDrawingEntry>(module.Symbol(std::string(kDrawingEntryName)));
  const QuillDrawingTable* table = entry != nullptr ? entry() : nullptr;
  if (table == nullptr || table->version != kDrawingTableVersion) return nullptr;
  drawing_module = new platform::Module(std::move(module));
  return table;
}

}  // namespace

const QuillDrawingTable* DrawingFunctions() {
  // A function-local static is made once, and other threads wait for it.
  static const QuillDrawingTable* const table = OpenDrawingModule();
  return table;
}

}  // namespace quill
