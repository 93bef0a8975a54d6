// Cleaning the custom converter's extensions.
#include "desktop/custom_converter.h"

#include <cstdint>

namespace quill {
namespace {

// The number of UTF-8 bytes of the character that starts with `lead`; 1 for a stray byte.
size_t SequenceLength(uint8_t lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

}  // namespace

std::string CleanConverterExtension(std::string_view typed) {
  std::string cleaned;
  size_t units = 0;  // UTF-16 code units taken so far
  for (size_t i = 0; i < typed.size() && units < 12;) {
    const size_t length =
        std::min(SequenceLength(static_cast<uint8_t>(typed[i])), typed.size() - i);
    // A character beyond the basic plane takes two code units; the cut may fall between them,
    // which drops it whole as the filtering would.
    units += length == 4 ? 2 : 1;
    if (length == 1) {
      char c = typed[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) cleaned += c;
    }
    i += length;
  }
  return cleaned;
}

std::string ConverterSearchAddress(std::string_view site, std::string_view from,
                                   std::string_view to) {
  std::string address(site);
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address + "/find/" + std::string(from) + "-" + std::string(to) + "/";
}

}  // namespace quill
