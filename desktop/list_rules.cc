// The list commands' rules.
#include "desktop/list_rules.h"

namespace quill {

std::optional<size_t> SelectionAfterDelete(size_t row_count, const std::vector<size_t>& selected) {
  if (selected.empty() || selected.size() >= row_count) return std::nullopt;
  // Rows go one by one from the first selected: each later selected row has moved up by the
  // rows removed before it, so the last removal happens at its index minus those.
  const size_t last_removed_at = selected.back() - (selected.size() - 1);
  const size_t remaining = row_count - selected.size();
  return last_removed_at < remaining ? last_removed_at : remaining - 1;
}

std::string CopiedText(const std::vector<std::string>& selected_paths) {
  std::string text;
  for (const std::string& path : selected_paths) {
    text += path;
    text += '\n';
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace quill
