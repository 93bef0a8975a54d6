// The input file dialog's filter.
#include "desktop/input_filter.h"

#include "engine/hash_order.h"

namespace quill {

std::string InputFileFilter(const std::vector<std::string>& accepted_extensions,
                            const FormatRegistry& formats, const LanguageTable& table) {
  std::string all;
  // The descriptions in the order they were first met, each with its patterns; a later
  // extension of the same description goes in front of the earlier ones.
  struct Described {
    std::string description;
    std::string patterns;
  };
  std::vector<Described> described;
  for (const std::string& extension : accepted_extensions) {
    const std::string pattern = "*." + extension;
    if (!all.empty()) all += ';';
    all += pattern;
    const InputFormat* format = formats.FindInput(extension);
    const std::string description = format != nullptr ? format->description : extension;
    auto it = std::find_if(described.begin(), described.end(),
                           [&](const Described& d) { return d.description == description; });
    if (it == described.end()) {
      described.push_back({description, pattern});
    } else {
      it->patterns = pattern + ";" + it->patterns;
    }
  }
  std::string filter = LookupText(table, "Dialog", "All Supported Files") + "|" + all + "|";
  for (const size_t index :
       HashTableOrder(described, [](const Described& d) { return d.description; })) {
    filter += described[index].description + "|" + described[index].patterns + "|";
  }
  filter += LookupText(table, "Dialog", "All Files") + " (*.*)|*.*";
  return filter;
}

}  // namespace quill
