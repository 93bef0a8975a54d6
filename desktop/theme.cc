// Themes: the theme folder, the theme list, theme.cfg and loading a theme's pictures.
#include "desktop/theme.h"

#include <map>
#include <vector>

#include "settings/utf8_text.h"
#include "desktop/zip_archive.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "settings/ascii.h"
#include "settings/settings.h"

namespace quill {
namespace {

constexpr std::string_view kThemeConfig = "theme.cfg";
constexpr std::string_view kArchiveExtension = ".zip";
constexpr std::string_view kLineEnd = "\r\n";
// The display name is read from this many bytes at the start of theme.cfg.
constexpr int64_t kDisplayNameBytes = 255;
// The size of the large and of the menu pictures that theme.cfg's base names stand for.
constexpr int32_t kSmallPictureSize = 16;

bool MatchesIgnoringCase(std::string_view text, size_t at, std::string_view pattern) {
  return text.size() - at >= pattern.size() &&
         EqualsIgnoringAsciiCase(text.substr(at, pattern.size()), pattern);
}

// Whether `tail` is the start of one UTF-8 character whose remaining bytes were cut off.
bool IsCutCharacter(std::string_view tail) {
  if (tail.empty()) return false;
  const auto lead = static_cast<uint8_t>(tail.front());
  const size_t length = (lead & 0xE0) == 0xC0   ? 2
                        : (lead & 0xF0) == 0xE0 ? 3
                        : (lead & 0xF8) == 0xF0 ? 4
                                                : 0;
  if (tail.size() >= length) return false;
  for (const char c : tail.substr(1)) {
    if ((static_cast<uint8_t>(c) & 0xC0) != 0x80) return false;
  }
  return true;
}

// The text of theme.cfg's bytes, up to the first NUL byte. Themes are written in UTF-8, which is
// kept as it is; other bytes are read as Latin-1, so that older themes in a single-byte
// character set keep their letters. `cut` says that the bytes end where a reader stopped, maybe
// inside a character, which is then left out.
std::string ThemeText(std::string_view bytes, bool cut) {
  const size_t nul = bytes.find('\0');
  if (nul != std::string_view::npos) {
    bytes = bytes.substr(0, nul);
    cut = false;
  }
  const size_t valid = Utf8PrefixLength(bytes);
  if (valid == bytes.size()) return std::string(bytes);
  if (cut && IsCutCharacter(bytes.substr(valid))) return std::string(bytes.substr(0, valid));
  return Latin1ToUtf8(bytes);
}

void TrimBoth(std::string_view& text, char c) {
  while (!text.empty() && text.front() == c) text.remove_prefix(1);
  while (!text.empty() && text.back() == c) text.remove_suffix(1);
}

}  // namespace

int32_t ToolbarPixelSize(int32_t ui_size) {
  constexpr int32_t kSizes[] = {16, 24, 32, 48, 64};
  return ui_size >= 0 && ui_size < int32_t(std::size(kSizes)) ? kSizes[ui_size] : kSizes[0];
}

std::string ThemeFolder(const std::string& program_folder) {
  if (program_folder.empty()) return {};
  const std::string folder = platform::WithFinalSeparator(program_folder);
  const std::string beside = folder + "gfx/";
  if (platform::FolderExists(beside)) return beside;
  // An installation keeps the program in <prefix>/bin/ and its data in <prefix>/share/, so the
  // prefix may be moved as a whole.
  const std::string_view without_separator(folder.data(), folder.size() - 1);
  std::string prefix(platform::PathFolder(without_separator));
  if (prefix.empty()) prefix = "/";
  return prefix + "share/quillpix/gfx/";
}

std::string ThemeConfigValue(std::string_view text, std::string_view section,
                             std::string_view key) {
  const std::string header = "[" + std::string(section) + "]";
  size_t start = std::string_view::npos;
  for (size_t at = text.find('['); at != std::string_view::npos; at = text.find('[', at + 1)) {
    if (MatchesIgnoringCase(text, at, header)) {
      start = at;
      break;
    }
  }
  if (start == std::string_view::npos) return {};
  const size_t end = std::min(text.find('[', start + 1), text.size());

  // The key begins a line: it follows a line end, so a key on the very first line is never
  // found, and a longer key that begins with it matches too.
  size_t line = std::string_view::npos;
  for (size_t at = text.find(kLineEnd, start); at < end; at = text.find(kLineEnd, at + 1)) {
    if (MatchesIgnoringCase(text, at + kLineEnd.size(), key)) {
      line = at + kLineEnd.size();
      break;
    }
  }
  if (line == std::string_view::npos) return {};
  const size_t line_end = text.find(kLineEnd, line);
  if (line_end == std::string_view::npos) return {};

  const std::string_view content = text.substr(line, line_end - line);
  const size_t first = content.find('=');
  if (first == std::string_view::npos) return {};
  std::string_view value = content.substr(first + 1);
  value = value.substr(0, value.find('='));
  for (const char c : {' ', '\t', '\r', '\n'}) TrimBoth(value, c);
  return std::string(value);
}

std::string ThemeEntryName(std::string_view value, int32_t size) {
  if (AsciiLower(value).find(".png") != std::string::npos) return std::string(value);
  return std::string(value) + "_" + std::to_string(size) + ".png";
}

ThemeList ScanThemes(const std::string& theme_folder) {
  ThemeList themes;
  if (theme_folder.empty()) return themes;
  for (const platform::FolderEntry& entry : platform::ListFolder(theme_folder)) {
    // The extension is matched exactly, as a theme is loaded by its name + ".zip".
    if (entry.is_folder || entry.name.size() <= kArchiveExtension.size() ||
        !entry.name.ends_with(kArchiveExtension)) {
      continue;
    }
    ThemeListEntry theme;
    theme.name = entry.name.substr(0, entry.name.size() - kArchiveExtension.size());
    theme.display_name = ThemeDisplayName(theme_folder, theme.name);
    themes.push_back(std::move(theme));
  }
  return themes;
}

std::string ThemeDisplayName(const std::string& theme_folder, const std::string& name) {
  if (theme_folder.empty()) return name;
  const std::string path = platform::WithFinalSeparator(theme_folder) + name + ".zip";
  if (platform::FileSize(path) <= 0) return name;
  ZipArchive archive(path);
  return ThemeDisplayName(archive, name);
}

std::string ThemeDisplayName(ZipArchive& archive, const std::string& name) {
  std::string config;
  bool cut = false;
  const bool opened = archive.Walk(
      [](const ZipEntry& entry) { return entry.name == kThemeConfig ? kDisplayNameBytes : 0; },
      [&](const ZipEntry& entry, std::string_view bytes) {
        config.assign(bytes);
        cut = entry.size > kDisplayNameBytes;
      });
  if (!opened) return name;
  return ThemeConfigValue(ThemeText(config, cut), "Theme", "Name");
}

bool LoadThemeArchive(ZipArchive& archive, int32_t ui_size, ThemeSets which, ImageSets& sets) {
  // The first walk lists the entries that hold data and reads theme.cfg.
  std::map<std::string, int64_t, std::less<>> listed;
  std::string config;
  const bool opened = archive.Walk(
      [&](const ZipEntry& entry) -> int64_t {
        if (entry.size > 0) listed[entry.name] = entry.size;
        return entry.name == kThemeConfig ? entry.size : 0;
      },
      [&](const ZipEntry&, std::string_view bytes) { config.assign(bytes); });
  if (!opened) return false;
  const std::string text = ThemeText(config, false);

  // The pictures that each listed entry is to replace.
  struct Target {
    ImageSet* set;
    std::string_view name;
  };
  std::map<std::string, std::vector<Target>, std::less<>> targets;
  const auto plan = [&](ImageSet& set, std::span<const std::string_view> names,
                        std::string_view section, int32_t size) {
    for (const std::string_view name : names) {
      std::string entry = ThemeEntryName(ThemeConfigValue(text, section, name), size);
      if (listed.contains(entry)) targets[std::move(entry)].push_back({&set, name});
    }
  };
  if (which.large) plan(sets.large, LargePictureNames(), "Buttons", kSmallPictureSize);
  if (which.menu) plan(sets.menu, MenuPictureNames(), "Icons", kSmallPictureSize);
  if (which.toolbar) plan(sets.toolbar, MenuPictureNames(), "Icons", ToolbarPixelSize(ui_size));
  if (targets.empty()) return true;

  // The second walk reads the pictures named, each decoded as soon as it is read.
  archive.Walk(
      [&](const ZipEntry& entry) -> int64_t {
        return targets.contains(entry.name) ? entry.size : 0;
      },
      [&](const ZipEntry& entry, std::string_view bytes) {
        // An entry that is not a valid PNG picture leaves the picture it was meant to replace
        // as it was, like an entry the archive lacks.
        const std::optional<Picture> picture =
            DecodePicture(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        if (!picture) return;
        for (const Target& target : targets.find(entry.name)->second) {
          (*target.set)[std::string(target.name)] = *picture;
        }
      });
  return true;
}

void LoadTheme(const std::string& theme_folder, const ThemeList& themes, Settings& settings,
               ThemeSets which, ImageSets& sets) {
  if (theme_folder.empty()) return;
  const std::string folder = platform::WithFinalSeparator(theme_folder);
  std::string path = folder + settings.ui_theme + ".zip";
  // Only when nothing at all is there: an empty file or a folder of that name is a theme that
  // fails to load, not a missing one.
  if (!platform::FileIdentity(path) && !themes.empty()) {
    settings.ui_theme = themes.back().name;
    path = folder + settings.ui_theme + ".zip";
  }
  if (platform::FileSize(path) <= 0) return;
  ZipArchive archive(path);
  LoadThemeArchive(archive, settings.ui_size, which, sets);
}

}  // namespace quill
