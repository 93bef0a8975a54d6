// The names of colours in the colour lists of the preferences dialog: a fixed table of named
// colours, and "Color #RRGGBB" for any other.
#pragma once

#include <string>
#include <string_view>

namespace quill {

class LanguageTable;

// The key (group "Preferences") of the named colour with these six digits, compared without
// regard to letter case; empty when the colour has no name.
std::string_view NamedColourKey(std::string_view digits);

// The name a colour list shows for a colour: its named colour's text, else the text of "Color",
// a blank, "#" and the digits in upper case ("Color #1A2B3D").
std::string ColourName(std::string_view digits, const LanguageTable& language);

}  // namespace quill
