// Texts between the program (UTF-8 std::string) and wxWidgets (wxString).
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

namespace quill {

inline wxString Wx(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }
inline std::string Utf8(const wxString& text) { return text.utf8_string(); }

}  // namespace quill
