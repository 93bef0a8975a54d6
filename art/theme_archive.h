// Theme archives: a theme.cfg and the theme's pictures in a ZIP archive that is the same, byte for
// byte, on every build.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "art/output.h"

namespace quill::art {

struct ArchiveEntry {
  std::string name;
  Bytes data;
};

// The entries, in their order, as a ZIP archive: deflated, each dated at one fixed moment with
// fixed owner and permissions. Empty when the archive cannot be written.
Bytes ZipArchive(const std::vector<ArchiveEntry>& entries);

// One picture name of a theme.cfg section and the entry, or base name, it maps to.
struct ThemeConfigLine {
  std::string key;
  std::string value;
};

// The text of a theme.cfg: the display name in section "Theme", then the sections "Buttons" and
// "Icons", every line ending in CR LF.
std::string ThemeConfig(std::string_view display_name, const std::vector<ThemeConfigLine>& buttons,
                        const std::vector<ThemeConfigLine>& icons);

}  // namespace quill::art
