// The named colours of the colour lists.
#include "desktop/colour_names.h"

#include "i18n/language_table.h"
#include "settings/ascii.h"

namespace quill {
namespace {

struct NamedColour {
  std::string_view key;
  std::string_view digits;  // upper case
};

constexpr NamedColour kNamedColours[] = {
    {"Black", "000000"},  {"Olive", "808000"},  {"Silver", "C0C0C0"},  {"Yellow", "FFFF00"},
    {"Gray", "808080"},   {"Navy", "000080"},   {"White", "FFFFFF"},   {"Blue", "0000FF"},
    {"Maroon", "800000"}, {"Teal", "008080"},   {"Red", "FF0000"},     {"Aqua", "00FFFF"},
    {"Purple", "800080"}, {"Orange", "FF8000"}, {"Fuchsia", "FF00FF"}, {"Brown", "804000"},
    {"Green", "008000"},  {"Violet", "8000FF"}, {"Lime", "00FF00"},
};

}  // namespace

std::string_view NamedColourKey(std::string_view digits) {
  const std::string upper = AsciiUpper(digits);
  for (const NamedColour& colour : kNamedColours) {
    if (colour.digits == upper) return colour.key;
  }
  return {};
}

std::string ColourName(std::string_view digits, const LanguageTable& language) {
  const std::string_view key = NamedColourKey(digits);
  if (!key.empty()) return LookupText(language, "Preferences", key);
  return LookupText(language, "Preferences", "Color") + " #" + AsciiUpper(digits);
}

}  // namespace quill
