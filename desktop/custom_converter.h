// The custom converter search: two file extensions typed by the user, cleaned, and the address
// of the search page for a converter between them.
#pragma once

#include <string>
#include <string_view>

namespace quill {

// Lower case, the first 12 characters (UTF-16 code units, as the system's text counts them),
// then only the ASCII letters and digits of those.
std::string CleanConverterExtension(std::string_view typed);

// The search page on the maker's web site: site + "/find/" + from + "-" + to + "/".
std::string ConverterSearchAddress(std::string_view site, std::string_view from,
                                   std::string_view to);

}  // namespace quill
