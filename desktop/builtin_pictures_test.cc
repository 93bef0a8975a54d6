// The pictures drawn at build time: the built-in image sets, banner and icons that the program
// carries, and the theme archives laid beside it.
#include "desktop/builtin_pictures.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/pictures.h"

namespace quill {
namespace {

// Pixels that show something, and how many colours they have.
struct Coverage {
  size_t visible = 0;
  size_t colours = 0;
};

Coverage CoverageOf(const Picture& picture) {
  Coverage c;
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
    if (picture.rgba[i + 3] == 0) continue;
    ++c.visible;
    colours.insert(uint32_t(picture.rgba[i]) << 16 | uint32_t(picture.rgba[i + 1]) << 8 |
                   picture.rgba[i + 2]);
  }
  c.colours = colours.size();
  return c;
}

// A drawing, not a blank or a flat square: a fair part of it shows, in more than one colour.
void ExpectDrawn(const Picture& picture, const std::string& what) {
  const Coverage c = CoverageOf(picture);
  const size_t area = size_t(picture.width) * size_t(picture.height);
  EXPECT_GT(c.visible, area / 5) << what;
  EXPECT_GE(c.colours, 2u) << what;
}

TEST(BuiltInPicturesTest, EveryNameHasADrawnPictureOfItsSize) {
  const ImageSets sets = BuiltInImageSets();
  for (std::string_view name : MenuPictureNames()) {
    const auto it = sets.menu.find(name);
    ASSERT_NE(it, sets.menu.end()) << name;
    EXPECT_EQ(it->second.width, 16) << name;
    EXPECT_EQ(it->second.height, 16) << name;
    ExpectDrawn(it->second, std::string(name));
    EXPECT_TRUE(sets.toolbar.contains(name)) << name;
  }
  EXPECT_EQ(sets.menu.size(), MenuPictureNames().size());
  EXPECT_EQ(sets.large.size(), LargePictureNames().size());
  for (std::string_view name : LargePictureNames()) {
    const int32_t side = name == "Convert" ? 64 : 48;
    const auto it = sets.large.find(name);
    ASSERT_NE(it, sets.large.end()) << name;
    EXPECT_EQ(it->second.width, side) << name;
    EXPECT_EQ(it->second.height, side) << name;
    ExpectDrawn(it->second, std::string(name));
  }
}

TEST(BuiltInPicturesTest, NoTwoCommandsShareAPicture) {
  const ImageSets sets = BuiltInImageSets();
  for (auto a = sets.menu.begin(); a != sets.menu.end(); ++a) {
    for (auto b = std::next(a); b != sets.menu.end(); ++b) {
      EXPECT_FALSE(a->second.rgba == b->second.rgba)
          << a->first << " looks exactly like " << b->first;
    }
  }
}

TEST(BuiltInPicturesTest, BannerAndIconsHaveTheirSizes) {
  const Picture banner = BuiltInBanner();
  EXPECT_EQ(banner.width, 360);
  EXPECT_EQ(banner.height, 40);
  // An opaque picture, like the bitmap the about dialog shows.
  bool opaque = !banner.empty();
  for (size_t i = 3; i < banner.rgba.size(); i += 4) opaque = opaque && banner.rgba[i] == 255;
  EXPECT_TRUE(opaque);
  ExpectDrawn(banner, "banner");

  const std::vector<Picture> icons = BuiltInAppIcons();
  const int32_t sizes[] = {16, 24, 32, 48, 64, 128, 256};
  ASSERT_EQ(icons.size(), std::size(sizes));
  ASSERT_EQ(EmbeddedAppIcons().size(), std::size(sizes));
  for (size_t i = 0; i < icons.size(); ++i) {
    EXPECT_EQ(EmbeddedAppIcons()[i].name, std::to_string(sizes[i]));
    EXPECT_EQ(icons[i].width, sizes[i]);
    EXPECT_EQ(icons[i].height, sizes[i]);
    ExpectDrawn(icons[i], "icon " + std::to_string(sizes[i]));
  }
}

// Every entry of a ZIP archive, read with libarchive.
std::map<std::string, std::vector<uint8_t>> ReadArchive(const std::string& path) {
  std::map<std::string, std::vector<uint8_t>> entries;
  struct archive* reader = archive_read_new();
  archive_read_support_format_zip(reader);
  if (archive_read_open_filename(reader, path.c_str(), 16384) == ARCHIVE_OK) {
    struct archive_entry* entry;
    while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
      std::vector<uint8_t> data(size_t(archive_entry_size(entry)));
      if (archive_read_data(reader, data.data(), data.size()) != la_ssize_t(data.size())) break;
      entries[archive_entry_pathname(entry)] = std::move(data);
    }
  }
  archive_read_free(reader);
  return entries;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The value of `key` in `section` as the program looks it up: the first line of the section
// that begins with the key in any letter case, up to a second "=".
std::string Lookup(const std::string& config, std::string_view section, std::string_view key) {
  const std::string text = Lower(config);
  const size_t header = text.find("[" + Lower(section) + "]");
  if (header == std::string::npos) return {};
  const size_t end = std::min(text.find('[', header + 1), text.size());
  const size_t line = text.find("\r\n" + Lower(key), header);
  if (line == std::string::npos || line >= end) return {};
  const size_t eol = text.find("\r\n", line + 2);
  if (eol == std::string::npos) return {};
  const std::string whole = config.substr(line + 2, eol - line - 2);
  const size_t first = whole.find('=');
  if (first == std::string::npos) return {};
  return whole.substr(first + 1, whole.find('=', first + 1) - first - 1);
}

TEST(ThemeArchivesTest, EveryPictureTheConfigNamesIsThereInEverySize) {
  for (const char* theme : {"handdrawn", "flat"}) {
    SCOPED_TRACE(theme);
    const auto entries = ReadArchive(std::string(QUILL_THEME_FOLDER) + theme + ".zip");
    ASSERT_TRUE(entries.contains("theme.cfg"));
    const std::string config(entries.at("theme.cfg").begin(), entries.at("theme.cfg").end());
    // Lines end in CR LF, and the display name lies within the part that a theme list reads.
    for (size_t at = config.find('\n'); at != std::string::npos; at = config.find('\n', at + 1)) {
      ASSERT_TRUE(at > 0 && config[at - 1] == '\r') << "bare line feed at " << at;
    }
    EXPECT_FALSE(Lookup(config.substr(0, 255), "Theme", "Name").empty());

    auto expect_picture = [&](const std::string& entry, int32_t side) {
      const auto it = entries.find(entry);
      ASSERT_NE(it, entries.end()) << entry;
      const std::optional<Picture> picture = DecodePicture(it->second);
      ASSERT_TRUE(picture) << entry;
      EXPECT_EQ(picture->width, side) << entry;
      EXPECT_EQ(picture->height, side) << entry;
    };
    for (std::string_view name : LargePictureNames()) {
      const std::string entry = Lookup(config, "Buttons", name);
      EXPECT_NE(Lower(entry).find(".png"), std::string::npos) << name << ": " << entry;
      expect_picture(entry, name == "Convert" ? 64 : 48);
    }
    for (std::string_view name : MenuPictureNames()) {
      const std::string base = Lookup(config, "Icons", name);
      ASSERT_FALSE(base.empty()) << name;
      EXPECT_EQ(Lower(base).find(".png"), std::string::npos) << name << ": " << base;
      for (int32_t side : {16, 24, 32, 48, 64}) {
        expect_picture(base + "_" + std::to_string(side) + ".png", side);
      }
    }
  }
}

}  // namespace
}  // namespace quill
