// Themes: ZIP archives in the theme folder whose PNG pictures replace the built-in pictures of
// the image sets. A small text file inside each archive, theme.cfg, names the theme and maps
// picture names to archive entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/pictures.h"

namespace quill {

struct Settings;
class ZipArchive;

// The toolbar's icon size for "UI Size": 0 → 16, 1 → 24, 2 → 32, 3 → 48, 4 → 64, else 16.
int32_t ToolbarPixelSize(int32_t ui_size);

// The folder of the theme archives, ending in "/": "gfx/" beside the program when that folder
// exists, else the installation's share/quillpix/gfx/ found from the program's folder.
std::string ThemeFolder(const std::string& program_folder);

// The value of `key` in `section` of a theme.cfg text (empty when not found).
std::string ThemeConfigValue(std::string_view text, std::string_view section, std::string_view key);
// The archive entry that a theme.cfg value names for a picture of `size` pixels: the value
// itself when it contains ".png" in any letter case, else value + "_" + size + ".png".
std::string ThemeEntryName(std::string_view value, int32_t size);

// One archive found in the theme folder: its name (the file name without ".zip") and the
// display name from its theme.cfg.
struct ThemeListEntry {
  std::string name;
  std::string display_name;
};
// The themes in the order the folder listed them.
using ThemeList = std::vector<ThemeListEntry>;

ThemeList ScanThemes(const std::string& theme_folder);
// The display name of the theme `name`: the value of "Name" in section "Theme" of the first 255
// bytes of its theme.cfg (empty when they hold none); `name` itself when the archive is empty,
// missing or not a ZIP archive.
std::string ThemeDisplayName(const std::string& theme_folder, const std::string& name);
// The same for an archive already at hand.
std::string ThemeDisplayName(ZipArchive& archive, const std::string& name);

// Which image sets a theme load refreshes.
struct ThemeSets {
  bool large = false;
  bool menu = false;
  bool toolbar = false;
};

// Replaces the pictures of the chosen sets with those the theme named by "UI Theme" supplies,
// the toolbar set in ToolbarPixelSize("UI Size"). When that archive does not exist, "UI Theme"
// becomes the last theme of `themes` first. Pictures the theme does not supply keep theirs.
void LoadTheme(const std::string& theme_folder, const ThemeList& themes, Settings& settings,
               ThemeSets which, ImageSets& sets);
// Replaces the pictures of the chosen sets with those that `archive` supplies, the toolbar set
// in ToolbarPixelSize(ui_size). False when the archive does not open as a ZIP archive.
bool LoadThemeArchive(ZipArchive& archive, int32_t ui_size, ThemeSets which, ImageSets& sets);

}  // namespace quill
