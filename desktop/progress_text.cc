// Progress dialog texts.
#include "desktop/progress_text.h"

#include <vector>

namespace quill {
namespace {

// The byte offsets where the characters of a UTF-8 text start; a byte that starts no valid
// sequence counts as a character of its own.
std::vector<size_t> CharacterStarts(std::string_view text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size();) {
    starts.push_back(i);
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80         ? 1
                    : lead >> 5 == 0x6  ? 2
                    : lead >> 4 == 0xE  ? 3
                    : lead >> 3 == 0x1E ? 4
                                        : 1;
    for (size_t k = 1; k < length; ++k) {
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        length = 1;
        break;
      }
    }
    i += length;
  }
  return starts;
}

}  // namespace

std::string ShortenPath(std::string_view path, int average_char_width, int line_width) {
  if (average_char_width <= 0) return std::string(path);
  const std::vector<size_t> starts = CharacterStarts(path);
  const size_t count = starts.size();
  if (static_cast<int64_t>(count) * average_char_width <= line_width) return std::string(path);
  const int fit = line_width / average_char_width;
  const size_t k = fit > 3 ? static_cast<size_t>((fit - 3) / 2) : 0;
  std::string shortened(path.substr(0, k < count ? starts[k] : path.size()));
  shortened += "...";
  if (k > 0) shortened += path.substr(starts[count - k]);
  return shortened;
}

std::string ProgressTitle(const LanguageTable& table, std::string_view group, std::string_view key,
                          uint64_t processed, uint64_t total) {
  return LookupText(table, group, key) + " " +
         FillPlaceholders(LookupText(table, "Msg", "Progress"), std::to_string(processed),
                          std::to_string(total));
}

}  // namespace quill
