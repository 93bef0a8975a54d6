// The output-folder history.
#include "desktop/output_history.h"

#include "settings/ascii.h"

namespace quill {
namespace {

// The first `count` tab-separated fields of the history, blanks trimmed at both ends.
std::vector<std::string> HistoryFields(const std::string& history, int count) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (int i = 0; i < count && start <= history.size(); ++i) {
    size_t end = history.find('\t', start);
    if (end == std::string::npos) end = history.size();
    std::string_view field(history.data() + start, end - start);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    fields.emplace_back(field);
    start = end + 1;
  }
  return fields;
}

}  // namespace

bool RememberOutputFolder(Settings& settings, std::string_view folder) {
  if (folder.empty()) return false;
  const int kept = settings.out_folders_number;
  const std::string upper = AsciiUpper(folder);
  std::string history(folder);
  int entries = 1;
  for (const std::string& field : HistoryFields(settings.recent_out_folders, kept)) {
    if (field.empty() || entries >= kept || AsciiUpper(field) == upper) continue;
    history += '\t';
    history += field;
    ++entries;
  }
  settings.recent_out_folders = std::move(history);
  return true;
}

std::optional<OutputFolderBoxItems> OutputFolderBox(const Settings& settings,
                                                    std::string_view output_folder) {
  if (settings.recent_out_folders.empty()) return std::nullopt;
  OutputFolderBoxItems box;
  bool matched = false;
  for (std::string& field :
       HistoryFields(settings.recent_out_folders, settings.out_folders_number)) {
    if (field.empty()) continue;
    if (!matched && field == output_folder) {
      box.selected = box.items.size();
      matched = true;
    }
    box.items.push_back(std::move(field));
  }
  return box;
}

}  // namespace quill
