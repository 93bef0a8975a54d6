// Draws every picture of the desktop at build time: the menu and toolbar pictures of both themes
// in every toolbar size, the large buttons, the banner and the program's icon. It writes the
// built-in pictures as a C++ source, the themes as ZIP archives and the icon as PNG and SVG
// files. Outputs whose bytes did not change are left untouched.
//
//   quill_draw_pictures <source.cc> <theme folder> <icon folder> <picture folder>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "art/app_icon.h"
#include "art/embedded_source.h"
#include "art/icons.h"
#include "art/output.h"
#include "art/painter.h"
#include "art/theme_archive.h"

namespace quill::art {
namespace {

namespace fs = std::filesystem;

constexpr int kToolbarSizes[] = {16, 24, 32, 48, 64};
constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

struct Theme {
  Style style;
  std::string_view archive;  // the file name without ".zip", the theme's name
  std::string_view display_name;
};

// The default theme comes first.
constexpr Theme kThemes[] = {
    {Style::kHanddrawn, "handdrawn", "Hand-drawn"},
    {Style::kFlat, "flat", "Flat"},
};

// The program's built-in pictures are the clean ones: they stay sharp at 16 pixels.
constexpr Style kBuiltInStyle = Style::kFlat;

// The large pictures: the Convert button and the input chooser's two buttons.
struct LargePicture {
  std::string_view name;
  int size;
};
constexpr LargePicture kLarge[] = {{"Convert", 64}, {"InFiles", 48}, {"InFolder", 48}};

const IconDrawing* FindIcon(std::string_view name) {
  for (const IconDrawing& icon : Icons()) {
    if (icon.name == name) return &icon;
  }
  return nullptr;
}

Bytes DrawIcon(const IconDrawing& icon, int size, Style style) {
  return DrawPng(size, size, CAIRO_FORMAT_ARGB32, [&](cairo_t* cr) {
    Painter painter(cr, size, style, SeedOf(icon.name, size, style));
    icon.draw(painter);
  });
}

std::string SizedName(std::string_view base, int size) {
  return std::string(base) + "_" + std::to_string(size) + ".png";
}

bool Fail(const std::string& what) {
  std::fprintf(stderr, "quill_draw_pictures: %s\n", what.c_str());
  return false;
}

bool Write(const fs::path& path, std::span<const uint8_t> bytes) {
  if (bytes.empty()) return Fail("nothing drawn for " + path.string());
  if (!WriteIfChanged(path, bytes)) return Fail("cannot write " + path.string());
  return true;
}

// Draws one theme, writes its pictures below `pictures` for people to look at, and its archive
// into `themes`.
bool WriteTheme(const Theme& theme, const fs::path& themes, const fs::path& pictures) {
  std::vector<ArchiveEntry> entries;
  std::vector<ThemeConfigLine> buttons, icons;
  for (const LargePicture& large : kLarge) {
    const IconDrawing* icon = FindIcon(large.name);
    const std::string entry = "buttons/" + SizedName(icon->file, large.size);
    buttons.push_back({std::string(large.name), entry});
    entries.push_back({entry, DrawIcon(*icon, large.size, theme.style)});
  }
  for (const IconDrawing& icon : Icons()) {
    icons.push_back({std::string(icon.name), "icons/" + std::string(icon.file)});
    for (int size : kToolbarSizes) {
      entries.push_back({"icons/" + SizedName(icon.file, size), DrawIcon(icon, size, theme.style)});
    }
  }
  const std::string config = ThemeConfig(theme.display_name, buttons, icons);
  entries.insert(entries.begin(), {"theme.cfg", Bytes(config.begin(), config.end())});
  for (const ArchiveEntry& entry : entries) {
    if (!Write(pictures / theme.archive / entry.name, entry.data)) return false;
  }
  return Write(themes / (std::string(theme.archive) + ".zip"), ZipArchive(entries));
}

bool WriteBuiltIn(const fs::path& source, const fs::path& pictures) {
  std::vector<NamedPng> large, menu, app_icons;
  for (const LargePicture& picture : kLarge) {
    large.push_back({std::string(picture.name),
                     DrawIcon(*FindIcon(picture.name), picture.size, kBuiltInStyle)});
  }
  for (const IconDrawing& icon : Icons()) {
    menu.push_back({std::string(icon.name), DrawIcon(icon, 16, kBuiltInStyle)});
  }
  for (int size : kAppIconSizes) {
    app_icons.push_back(
        {std::to_string(size),
         DrawPng(size, size, CAIRO_FORMAT_ARGB32, [size](cairo_t* cr) { DrawAppIcon(cr, size); })});
  }
  const Bytes banner = DrawPng(kBannerWidth, kBannerHeight, CAIRO_FORMAT_RGB24, DrawBanner);
  for (const auto* group : {&large, &menu, &app_icons}) {
    for (const NamedPng& png : *group) {
      if (png.png.empty()) return Fail("nothing drawn for " + png.name);
    }
  }
  if (!Write(pictures / "banner.png", banner)) return false;
  const std::string text = EmbeddedSource(large, menu, banner, app_icons);
  return Write(source, Bytes(text.begin(), text.end()));
}

bool WriteAppIcons(const fs::path& folder) {
  for (int size : kAppIconSizes) {
    const Bytes png =
        DrawPng(size, size, CAIRO_FORMAT_ARGB32, [size](cairo_t* cr) { DrawAppIcon(cr, size); });
    if (!Write(folder / ("quillpix_" + std::to_string(size) + ".png"), png)) return false;
  }
  return Write(folder / "quillpix.svg",
               DrawSvg(256, 256, [](cairo_t* cr) { DrawAppIcon(cr, 256); }));
}

}  // namespace
}  // namespace quill::art

int main(int argc, char** argv) {
  using namespace quill::art;
  if (argc != 5) {
    std::fprintf(stderr,
                 "usage: quill_draw_pictures <source.cc> <theme folder> <icon folder> "
                 "<picture folder>\n");
    return 2;
  }
  // ZIP archives keep their dates in local time: in UTC they come out the same everywhere.
  setenv("TZ", "UTC", 1);
  tzset();
  bool ok = WriteBuiltIn(argv[1], argv[4]);
  for (const Theme& theme : kThemes) ok = ok && WriteTheme(theme, argv[2], argv[4]);
  ok = ok && WriteAppIcons(argv[3]);
  return ok ? 0 : 1;
}
