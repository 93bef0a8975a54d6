// Themes: theme.cfg values, the theme folder and list, display names, loading pictures from
// archives made here, and archives made to hurt.
#include "desktop/theme.h"

#include <FreeImage.h>
#include <archive.h>
#include <archive_entry.h>
#include <bzlib.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop/zip_archive.h"
#include "engine/image.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "tests/support/temp_folder.h"

namespace quill {
namespace {

using testing::TempFolder;

// --- Archives written byte by byte, so that a test can make them lie.

// How an entry's data is written.
enum class Method { kStored = 0, kDeflated = 8, kBzip2 = 12 };
constexpr Method kStored = Method::kStored;
constexpr Method kDeflated = Method::kDeflated;

struct ZipItem {
  ZipItem(std::string name, std::string data, Method method = kStored,
          std::optional<uint32_t> declared_size = {}, std::optional<uint32_t> crc = {},
          bool utf8_name = false, size_t zeros = 0)
      : name(std::move(name)),
        data(std::move(data)),
        method(method),
        declared_size(declared_size),
        crc(crc),
        utf8_name(utf8_name),
        zeros(zeros) {}

  std::string name;
  std::string data;
  Method method;
  std::optional<uint32_t> declared_size;  // written in place of the data's size
  std::optional<uint32_t> crc;            // written in place of the data's checksum
  bool utf8_name;                         // the flag that marks the name as UTF-8
  size_t zeros;  // zero bytes deflated after the data, which the sizes and checksum leave out
};

void Put16(std::string& out, uint32_t v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void Put64(std::string& out, uint64_t v) {
  Put32(out, uint32_t(v));
  Put32(out, uint32_t(v >> 32));
}

// Deflates `data` followed by `zeros` zero bytes, raw (ZIP) or with a gzip wrapper.
std::string Deflate(std::string_view data, size_t zeros = 0, bool gzip = false) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, gzip ? 31 : -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out;
  const std::string zero_block(size_t{1} << 20, '\0');
  char buffer[1 << 16];
  const auto feed = [&](std::string_view in, int flush) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer);
      z.avail_out = sizeof buffer;
      deflate(&z, flush);
      out.append(buffer, sizeof buffer - z.avail_out);
    } while (z.avail_out == 0);
  };
  feed(data, Z_NO_FLUSH);
  for (; zeros > 0; zeros -= std::min(zeros, zero_block.size())) {
    feed(std::string_view(zero_block).substr(0, std::min(zeros, zero_block.size())), Z_NO_FLUSH);
  }
  feed({}, Z_FINISH);
  deflateEnd(&z);
  return out;
}

std::string Bzip2(std::string data) {
  std::string out(data.size() + data.size() / 100 + 600, '\0');
  auto size = unsigned(out.size());
  EXPECT_EQ(
      BZ2_bzBuffToBuffCompress(out.data(), &size, data.data(), unsigned(data.size()), 9, 0, 0),
      BZ_OK);
  out.resize(size);
  return out;
}

std::string Zip(const std::vector<ZipItem>& items) {
  std::string out;
  std::string directory;
  for (const ZipItem& item : items) {
    const std::string stored = item.method == kDeflated        ? Deflate(item.data, item.zeros)
                               : item.method == Method::kBzip2 ? Bzip2(item.data)
                                                               : item.data;
    const uint32_t crc = item.crc.value_or(
        crc32(0, reinterpret_cast<const Bytef*>(item.data.data()), uInt(item.data.size())));
    const uint32_t size = item.declared_size.value_or(uint32_t(item.data.size()));
    const uint32_t flags = item.utf8_name ? 0x800 : 0;
    const auto fields = [&](std::string& to) {
      Put16(to, 20), Put16(to, flags), Put16(to, uint32_t(item.method));
      Put16(to, 0), Put16(to, 0x21);  // 1980-01-01 00:00
      Put32(to, crc), Put32(to, uint32_t(stored.size())), Put32(to, size);
      Put16(to, uint32_t(item.name.size())), Put16(to, 0);
    };
    const auto offset = uint32_t(out.size());
    Put32(out, 0x04034B50);
    fields(out);
    out += item.name + stored;
    Put32(directory, 0x02014B50);
    Put16(directory, 20);
    fields(directory);
    Put16(directory, 0), Put16(directory, 0), Put16(directory, 0), Put32(directory, 0);
    Put32(directory, offset);
    directory += item.name;
  }
  const uint64_t directory_offset = out.size();
  out += directory;
  const uint64_t count = items.size();
  if (count > 0xFFFF) {
    // More entries than the classic end record counts: the 64-bit end record and its locator.
    const uint64_t record = out.size();
    Put32(out, 0x06064B50), Put64(out, 44), Put16(out, 45), Put16(out, 45);
    Put32(out, 0), Put32(out, 0), Put64(out, count), Put64(out, count);
    Put64(out, directory.size()), Put64(out, directory_offset);
    Put32(out, 0x07064B50), Put32(out, 0), Put64(out, record), Put32(out, 1);
  }
  Put32(out, 0x06054B50), Put16(out, 0), Put16(out, 0);
  Put16(out, uint32_t(std::min<uint64_t>(count, 0xFFFF)));
  Put16(out, uint32_t(std::min<uint64_t>(count, 0xFFFF)));
  Put32(out, uint32_t(directory.size())), Put32(out, uint32_t(directory_offset)), Put16(out, 0);
  return out;
}

// A tar archive of the same files, written by the archive library.
std::string Tar(const std::vector<ZipItem>& items) {
  std::string out(size_t{1} << 20, '\0');
  size_t used = 0;
  archive* writer = archive_write_new();
  archive_write_set_format_ustar(writer);
  archive_write_open_memory(writer, out.data(), out.size(), &used);
  for (const ZipItem& item : items) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, item.name.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, la_int64_t(item.data.size()));
    archive_write_header(writer, entry);
    archive_write_data(writer, item.data.data(), item.data.size());
    archive_entry_free(entry);
  }
  archive_write_close(writer);
  archive_write_free(writer);
  out.resize(used);
  return out;
}

// --- Pictures told apart by their size and the red of their pixels.

std::string Png(int side, uint8_t id) {
  Image image(FreeImage_Allocate(side, side, 32));
  for (int y = 0; y < side; ++y) {
    BYTE* pixel = FreeImage_GetScanLine(image.get(), y);
    for (int x = 0; x < side; ++x, pixel += 4) {
      pixel[FI_RGBA_RED] = id, pixel[FI_RGBA_GREEN] = 7, pixel[FI_RGBA_BLUE] = 9;
      pixel[FI_RGBA_ALPHA] = 255;
    }
  }
  FIMEMORY* memory = FreeImage_OpenMemory();
  EXPECT_TRUE(FreeImage_SaveToMemory(FIF_PNG, image.get(), memory, 0));
  BYTE* bytes = nullptr;
  DWORD size = 0;
  FreeImage_AcquireMemory(memory, &bytes, &size);
  std::string png(reinterpret_cast<const char*>(bytes), size);
  FreeImage_CloseMemory(memory);
  return png;
}

// Every name of every set holds a 1 x 1 picture of id 0, as the built-in pictures stand in.
ImageSets StartingSets() {
  Picture start{1, 1, {0, 7, 9, 255}};
  ImageSets sets;
  for (const std::string_view name : LargePictureNames()) sets.large[std::string(name)] = start;
  for (const std::string_view name : MenuPictureNames()) {
    sets.menu[std::string(name)] = start;
    sets.toolbar[std::string(name)] = start;
  }
  return sets;
}

// The id and side of a picture: "3@16" is a 16-pixel picture of id 3; "0@1" the starting one.
std::string Shown(const ImageSet& set, std::string_view name) {
  const auto found = set.find(name);
  if (found == set.end() || found->second.rgba.empty()) return "none";
  return std::to_string(found->second.rgba[0]) + "@" + std::to_string(found->second.width);
}

int Changed(const ImageSet& set) {
  int changed = 0;
  for (const auto& [name, picture] : set) changed += picture.width != 1;
  return changed;
}

std::span<const uint8_t> Bytes(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

// --- theme.cfg values

TEST(ThemeConfigTest, ValuesAreFoundByTheLineRules) {
  const struct {
    const char* text;
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"[Theme]\r\nName=Night\r\n", "Theme", "Name", "Night"},
      // Section and key in any letter case.
      {"x\r\n[icons]\r\nCOPY=copy.PNG\r\n", "Icons", "Copy", "copy.PNG"},
      {"x\r\n[ICONS]\r\ncopy = c \r\n", "Icons", "Copy", "c"},
      // The value ends at a second "=".
      {"[Theme]\r\nName = My=Theme\r\n", "Theme", "Name", "My"},
      // A key on the very first line has no line end before it.
      {"[Theme]Name=A\r\n\r\n", "Theme", "Name", ""},
      // A longer key that begins with the key matches.
      {"[Theme]\r\nNameless=B\r\nName=C\r\n", "Theme", "Name", "B"},
      // LF line ends alone end no line.
      {"[Theme]\nName=D\nx\n", "Theme", "Name", ""},
      // The line needs a CR LF after it.
      {"[Theme]\r\nName=E", "Theme", "Name", ""},
      // A line without "=" gives nothing.
      {"[Theme]\r\nName E\r\n", "Theme", "Name", ""},
      // The section ends at the next "[", even one inside a value.
      {"[Theme]\r\nTitle=[x]\r\nName=F\r\n", "Theme", "Name", ""},
      {"[Theme]\r\nTitle=x\r\n[Icons]\r\nName=G\r\n", "Theme", "Name", ""},
      // Only the first header of the section counts.
      {"[Theme]\r\nTitle=x\r\n[Theme]\r\nName=H\r\n", "Theme", "Name", ""},
      {"[Icons]\r\nNew=n\r\n[Theme]\r\nName=I\r\n", "Theme", "Name", "I"},
      {"[Theme]\r\nName=J\r\n", "Icons", "Name", ""},
      // Blanks, then tabs, then CRs, then LFs leave both ends, one kind after the other.
      {"[Theme]\r\nName= \t K \t \r\n", "Theme", "Name", " K "},
      {"[Theme]\r\nName=\t L\r\r\n", "Theme", "Name", " L"},
      {"[Theme]\r\nName= \n\rM\r\n\r\n", "Theme", "Name", "\rM"},
      {"[Theme]\r\nName=\r\n", "Theme", "Name", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ThemeConfigValue(c.text, c.section, c.key), c.value) << c.text;
  }
}

TEST(ThemeConfigTest, EntryNamesAndToolbarSizes) {
  EXPECT_EQ(ThemeEntryName("new", 32), "new_32.png");
  EXPECT_EQ(ThemeEntryName("copy.PNG", 64), "copy.PNG");
  EXPECT_EQ(ThemeEntryName("a.Png.x", 16), "a.Png.x");
  EXPECT_EQ(ThemeEntryName("", 16), "_16.png");
  const int32_t sizes[][2] = {{0, 16}, {1, 24}, {2, 32},  {3, 48},
                              {4, 64}, {5, 16}, {-1, 16}, {7, 16}};
  for (const auto& [index, size] : sizes) EXPECT_EQ(ToolbarPixelSize(index), size) << index;
}

TEST(ThemeFolderTest, BesideTheProgramElseUnderTheInstallationPrefix) {
  TempFolder temp;
  const std::string bin = temp.MakeFolder("bin");
  EXPECT_EQ(ThemeFolder(bin), temp.path() + "/share/quillpix/gfx/");
  EXPECT_EQ(ThemeFolder(bin + "/"), temp.path() + "/share/quillpix/gfx/");
  temp.MakeFolder("bin/gfx");
  EXPECT_EQ(ThemeFolder(bin + "/"), bin + "/gfx/");
  EXPECT_EQ(ThemeFolder("/"), "/share/quillpix/gfx/");
}

// --- Display names

TEST(ThemeDisplayNameTest, TheNameOfTheFirst255BytesOfThemeCfg) {
  const std::string filler(240, 'x');
  const struct {
    std::string config;
    std::string display_name;
  } cases[] = {
      {"[Theme]\r\nName=Night\r\n", "Night"},
      {"[Theme]\r\nName=Nuit \xC3\xA9t\xC3\xA9\r\n", "Nuit \xC3\xA9t\xC3\xA9"},
      // Not UTF-8: each byte is its Latin-1 character.
      {"[Theme]\r\nName=Nuit \xE9t\xE9\r\n", "Nuit \xC3\xA9t\xC3\xA9"},
      // Up to the first NUL.
      {std::string("[Theme]\r\nTitle=\0\r\nName=Gone\r\n", 29), ""},
      // Beyond the first 255 bytes.
      {"[Theme]\r\n;" + filler + "\r\nName=Late\r\n", ""},
      // A line end that the 255 bytes cut off.
      {"[Theme]\r\n;" + std::string(234, 'x') + "\r\nName=Cut\r\n", ""},
      {"[Theme]\r\n;" + std::string(228, 'x') + "\r\nName=In\r\n", "In"},
      // A character that the 255 bytes cut in two does not turn the text into Latin-1.
      {"[Theme]\r\nName=\xC3\xA9\r\n;" + std::string(235, 'x') + "\xC3\xA9", "\xC3\xA9"},
      {"", ""},
  };
  for (const auto& c : cases) {
    const std::string zip = Zip({{"a.png", "x"}, {"theme.cfg", c.config, kDeflated}});
    ZipArchive archive(Bytes(zip));
    EXPECT_EQ(ThemeDisplayName(archive, "dark"), c.display_name) << c.config;
  }
}

// --- The theme folder

TEST(ScanThemesTest, ListsTheZipFilesInFolderOrderWithTheirDisplayNames) {
  TempFolder temp;
  const std::string cfg = "[Theme]\r\nName=";
  temp.MakeFile("alpha.zip", Zip({{"theme.cfg", cfg + "Alpha\r\n"}}));
  temp.MakeFile("no config.zip", Zip({{"new_16.png", Png(16, 1)}}));
  temp.MakeFile("empty.zip", "");
  temp.MakeFile("not a zip.zip", "PK\3\4 this is no archive");
  temp.MakeFile("gzip.zip", Deflate(Zip({{"theme.cfg", cfg + "Gz\r\n"}}), 0, true));
  temp.MakeFile("tar.zip", Tar({{"theme.cfg", cfg + "Tar\r\n"}}));
  temp.MakeFile("cut.zip", Zip({{"theme.cfg", cfg + "Cut\r\n"}}).substr(0, 40));
  temp.MakeFile("upper.ZIP", Zip({{"theme.cfg", cfg + "Upper\r\n"}}));
  temp.MakeFile(".zip", Zip({{"theme.cfg", cfg + "Nameless\r\n"}}));
  temp.MakeFile("notes.txt");
  temp.MakeFolder("folder.zip");

  const std::map<std::string, std::string> expected = {
      {"alpha", "Alpha"}, {"no config", ""}, {"empty", "empty"}, {"not a zip", "not a zip"},
      {"gzip", "gzip"},   {"tar", "tar"},    {"cut", "cut"}};
  std::vector<std::string> order;
  for (const auto& entry : platform::ListFolder(temp.path())) {
    const std::string& n = entry.name;
    if (expected.contains(n.substr(0, n.size() - 4))) order.push_back(n.substr(0, n.size() - 4));
  }
  const ThemeList themes = ScanThemes(temp.path() + "/");
  ASSERT_EQ(themes.size(), order.size());
  for (size_t i = 0; i < themes.size(); ++i) {
    EXPECT_EQ(themes[i].name, order[i]);
    EXPECT_EQ(themes[i].display_name, expected.at(themes[i].name)) << themes[i].name;
  }
  EXPECT_TRUE(ScanThemes(temp / "missing").empty());
}

// --- Loading

// An archive holding pictures of every size rule, told apart by their ids.
std::string FullTheme() {
  return Zip({
      {"theme.cfg",
       "[Theme]\r\nName=Full\r\n[Buttons]\r\nConvert=convert\r\nInFiles=big/files.png\r\n"
       "[Icons]\r\nNew=new\r\nCOPY=copy.PNG\r\nExit=gone\r\nHelp=broken\r\n",
       kDeflated},
      {"convert_16.png", Png(64, 1), kDeflated},
      {"big/files.png", Png(48, 2)},
      {"new_16.png", Png(16, 3), kDeflated},
      {"new_24.png", Png(24, 4), kDeflated},
      {"new_32.png", Png(32, 5), kDeflated},
      {"new_64.png", Png(64, 6), kDeflated},
      {"copy.PNG", Png(16, 7), kDeflated},
      {"broken_16.png", "not a picture"},
      {"broken_32.png", Png(32, 8).substr(0, 60)},
  });
}

TEST(LoadThemeTest, EveryCombinationOfSetsReplacesOnlyWhatTheThemeSupplies) {
  const std::string zip = FullTheme();
  for (int mask = 0; mask < 8; ++mask) {
    const ThemeSets which{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0};
    ImageSets sets = StartingSets();
    ZipArchive archive(Bytes(zip));
    EXPECT_TRUE(LoadThemeArchive(archive, 2, which, sets));
    const std::string where = "sets " + std::to_string(mask);
    EXPECT_EQ(Shown(sets.large, "Convert"), which.large ? "1@64" : "0@1") << where;
    EXPECT_EQ(Shown(sets.large, "InFiles"), which.large ? "2@48" : "0@1") << where;
    EXPECT_EQ(Shown(sets.large, "InFolder"), "0@1") << where;
    EXPECT_EQ(Changed(sets.large), which.large ? 2 : 0) << where;
    EXPECT_EQ(Shown(sets.menu, "New"), which.menu ? "3@16" : "0@1") << where;
    EXPECT_EQ(Shown(sets.menu, "Copy"), which.menu ? "7@16" : "0@1") << where;
    EXPECT_EQ(Changed(sets.menu), which.menu ? 2 : 0) << where;
    EXPECT_EQ(Shown(sets.toolbar, "New"), which.toolbar ? "5@32" : "0@1") << where;
    EXPECT_EQ(Shown(sets.toolbar, "Copy"), which.toolbar ? "7@16" : "0@1") << where;
    // "Exit" names no entry there is, "Help" entries that are no pictures.
    EXPECT_EQ(Changed(sets.toolbar), which.toolbar ? 2 : 0) << where;
  }
}

TEST(LoadThemeTest, TheToolbarSizeChoosesTheToolbarPicturesAlone) {
  const std::string zip = FullTheme();
  const struct {
    int32_t ui_size;
    const char* toolbar_new;
  } cases[] = {{0, "3@16"}, {1, "4@24"}, {2, "5@32"}, {3, "0@1"}, {4, "6@64"}, {7, "3@16"}};
  for (const auto& c : cases) {
    ImageSets sets = StartingSets();
    ZipArchive archive(Bytes(zip));
    LoadThemeArchive(archive, c.ui_size, {true, true, true}, sets);
    EXPECT_EQ(Shown(sets.toolbar, "New"), c.toolbar_new) << c.ui_size;
    EXPECT_EQ(Shown(sets.menu, "New"), "3@16") << c.ui_size;
    EXPECT_EQ(Shown(sets.toolbar, "Copy"), "7@16") << c.ui_size;
  }
}

TEST(LoadThemeTest, AnArchiveWithoutThemeCfgSuppliesOnlyTheSizeRuleAlone) {
  // An empty value names "_" + size + ".png" for every picture.
  const std::string zip = Zip({{"_16.png", Png(16, 9)}, {"new_16.png", Png(16, 3)}});
  ImageSets sets = StartingSets();
  ZipArchive archive(Bytes(zip));
  EXPECT_TRUE(LoadThemeArchive(archive, 2, {true, true, true}, sets));
  EXPECT_EQ(Changed(sets.large), int(LargePictureNames().size()));
  EXPECT_EQ(Changed(sets.menu), int(MenuPictureNames().size()));
  EXPECT_EQ(Shown(sets.menu, "New"), "9@16");
  EXPECT_EQ(Changed(sets.toolbar), 0);
}

TEST(LoadThemeTest, AMissingThemeFallsBackToTheLastThemeFound) {
  TempFolder temp;
  const std::string folder = temp.path() + "/";
  const auto theme = [](uint8_t id) {
    return Zip({{"theme.cfg", "[Theme]\r\nName=T\r\n[Icons]\r\nNew=new\r\n"},
                {"new_16.png", Png(16, id)}});
  };
  temp.MakeFile("first.zip", theme(1));
  temp.MakeFile("last.zip", theme(2));
  temp.MakeFile("empty.zip", "");
  const ThemeList themes = {{"first", "T"}, {"last", "T"}};
  const struct {
    std::string ui_theme;
    ThemeList themes;
    std::string then_ui_theme;
    const char* menu_new;
  } cases[] = {
      {"first", themes, "first", "1@16"},
      {"missing", themes, "last", "2@16"},
      {"missing", {}, "missing", "0@1"},
      // An archive that is there but empty is no missing one.
      {"empty", themes, "empty", "0@1"},
  };
  for (const auto& c : cases) {
    Settings settings;
    settings.ui_theme = c.ui_theme;
    settings.ui_size = 0;
    ImageSets sets = StartingSets();
    LoadTheme(folder, c.themes, settings, {false, true, false}, sets);
    EXPECT_EQ(settings.ui_theme, c.then_ui_theme) << c.ui_theme;
    EXPECT_EQ(Shown(sets.menu, "New"), c.menu_new) << c.ui_theme;
    EXPECT_EQ(Changed(sets.toolbar) + Changed(sets.large), 0) << c.ui_theme;
  }
}

TEST(LoadThemeTest, EntryNamesAreLookedUpAsTheyStand) {
  const std::string utf8 = "caf\xC3\xA9.png";
  const std::string latin1 = "caf\xE9.png";
  const struct {
    std::string value;  // in theme.cfg
    std::string entry;
    bool marked_utf8;  // the entry's name is marked as UTF-8
    bool found;
  } cases[] = {
      {"../../up.png", "../../up.png", false, true},
      {"/root.png", "/root.png", false, true},
      // Found whatever the locale of the process.
      {utf8, utf8, true, true},
      {utf8, utf8, false, true},
      // A theme.cfg in Latin-1 names the same entry.
      {latin1, utf8, true, true},
      // Names that are not UTF-8 are left out.
      {latin1, latin1, false, false},
      {latin1, latin1, true, false},
  };
  for (const auto& c : cases) {
    const std::string zip = Zip({{"theme.cfg", "[Icons]\r\nNew=" + c.value + "\r\n"},
                                 {c.entry, Png(16, 1), kStored, {}, {}, c.marked_utf8}});
    ImageSets sets = StartingSets();
    ZipArchive archive(Bytes(zip));
    EXPECT_TRUE(LoadThemeArchive(archive, 0, {false, true, false}, sets));
    EXPECT_EQ(Shown(sets.menu, "New"), c.found ? "1@16" : "0@1") << c.entry;
  }
}

// --- The themes that the build lays beside the program

TEST(BuiltThemesTest, EveryPictureOfEverySetComesFromEachThemeInItsSize) {
  const ThemeList themes = ScanThemes(QUILL_THEME_FOLDER);
  std::set<std::string> names;
  for (const ThemeListEntry& theme : themes) {
    names.insert(theme.name);
    EXPECT_FALSE(theme.display_name.empty()) << theme.name;
  }
  EXPECT_TRUE(names.contains("handdrawn"));
  EXPECT_TRUE(names.contains("flat"));
  for (const ThemeListEntry& theme : themes) {
    for (const int32_t ui_size : {0, 1, 2, 3, 4}) {
      Settings settings;
      settings.ui_theme = theme.name;
      settings.ui_size = ui_size;
      ImageSets sets = StartingSets();
      LoadTheme(QUILL_THEME_FOLDER, themes, settings, {true, true, true}, sets);
      const std::string where = theme.name + " " + std::to_string(ui_size);
      EXPECT_EQ(Changed(sets.large), int(LargePictureNames().size())) << where;
      for (const std::string_view name : MenuPictureNames()) {
        EXPECT_EQ(sets.menu[std::string(name)].width, 16) << where << " " << name;
        EXPECT_EQ(sets.toolbar[std::string(name)].width, ToolbarPixelSize(ui_size))
            << where << " " << name;
      }
    }
  }
}

// --- Archives made to hurt: they replace nothing, and what they cost stays within the limits.

uint32_t Crc(std::string_view data) {
  return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
}

const std::string kNewConfig = "[Theme]\r\nName=H\r\n[Icons]\r\nNew=new\r\n";

TEST(HostileThemeTest, BytesThatAreNoZipArchiveAreRefused) {
  const std::string theme = Zip({{"theme.cfg", kNewConfig}, {"new_16.png", Png(16, 1)}});
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut short", theme.substr(0, theme.size() / 2)},
      {"without its last byte", theme.substr(0, theme.size() - 1)},
      {"gzip", Deflate(theme, 0, true)},
      {"tar", Tar({{"theme.cfg", kNewConfig}, {"new_16.png", Png(16, 1)}})},
      {"nothing", ""},
      {"text", "[Theme]\r\nName=H\r\n"},
      {"larger than 16 MiB",
       Zip({{"theme.cfg", kNewConfig},
            {"new_16.png", Png(16, 1)},
            {"padding", std::string(size_t(kMaxZipArchiveFileBytes), '\0')}})},
  };
  for (const auto& c : cases) {
    ImageSets sets = StartingSets();
    ZipArchive load(Bytes(c.bytes));
    EXPECT_FALSE(LoadThemeArchive(load, 0, {true, true, true}, sets)) << c.what;
    EXPECT_EQ(Changed(sets.menu) + Changed(sets.toolbar), 0) << c.what;
    ZipArchive name(Bytes(c.bytes));
    EXPECT_EQ(ThemeDisplayName(name, "kept"), "kept") << c.what;
  }
}

TEST(HostileThemeTest, EntriesThatLieOrAreDamagedReplaceNothing) {
  const std::string png = Png(16, 1);
  const std::string large = png + std::string(size_t(kMaxZipEntryBytes), '\0');
  const struct {
    const char* what;
    ZipItem entry;
  } cases[] = {
      // 64 MiB of zeros after a picture, in an entry that declares the picture alone.
      {"declares 4 KiB and inflates to 64 MiB",
       {"new_16.png", png, kDeflated, {}, {}, false, size_t{64} << 20}},
      {"declares less than it holds", {"new_16.png", png, kDeflated, {}, {}, false, 1}},
      {"declares more than it holds", {"new_16.png", png, kStored, uint32_t(png.size() + 9)}},
      {"declares more than it inflates to",
       {"new_16.png", png, kDeflated, uint32_t(png.size() + 9)}},
      {"wrong checksum", {"new_16.png", png, kDeflated, {}, Crc(png) ^ 1}},
      {"above the entry limit", {"new_16.png", large, kDeflated}},
      // Other ways of compression bring decoders whose memory the archive chooses.
      {"compressed with bzip2", {"new_16.png", png, Method::kBzip2}},
  };
  for (const auto& c : cases) {
    const std::string zip = Zip({{"theme.cfg", kNewConfig}, c.entry});
    ImageSets sets = StartingSets();
    ZipArchive archive(Bytes(zip));
    EXPECT_TRUE(LoadThemeArchive(archive, 0, {true, true, true}, sets)) << c.what;
    EXPECT_EQ(Changed(sets.menu) + Changed(sets.toolbar), 0) << c.what;
    // Never more of the entry than it declares.
    EXPECT_LE(archive.bytes_read(), int64_t(kNewConfig.size() + png.size() + 9)) << c.what;
  }
}

TEST(HostileThemeTest, OneArchiveReadsAtMost64MiBInAll) {
  // Twenty entries just under 4 MiB each, every one a picture that decodes.
  const std::string png = Png(16, 1);
  const std::string entry = png + std::string(size_t(kMaxZipEntryBytes) - png.size() - 64, '\0');
  std::string config = "[Icons]\r\n";
  std::vector<ZipItem> items;
  const auto names = MenuPictureNames().first(20);
  for (const std::string_view name : names) {
    config += std::string(name) + "=" + std::string(name) + ".png\r\n";
    items.push_back({std::string(name) + ".png", entry, kDeflated});
  }
  items.insert(items.begin(), ZipItem{"theme.cfg", config});
  const std::string zip = Zip(items);
  ImageSets sets = StartingSets();
  ZipArchive archive(Bytes(zip));
  EXPECT_TRUE(LoadThemeArchive(archive, 0, {false, true, false}, sets));
  EXPECT_LE(archive.bytes_read(), kMaxZipArchiveBytes);
  // As many as fit, in the archive's order.
  const int fit = int((kMaxZipArchiveBytes - int64_t(config.size())) / int64_t(entry.size()));
  EXPECT_EQ(Changed(sets.menu), fit);
  EXPECT_EQ(Shown(sets.menu, names[0]), "1@16");
  EXPECT_EQ(Shown(sets.menu, names[fit]), "0@1");
}

TEST(HostileThemeTest, EntriesBeyondTheFirst512AreNotSeen) {
  std::vector<ZipItem> items;
  for (int i = 0; i < 100000; ++i) items.push_back({std::to_string(i), "x"});
  // Within the first 512 a picture is found, after them nothing is.
  items[10] = {"new_16.png", Png(16, 1)};
  items[511] = {"theme.cfg", kNewConfig + "Add=add\r\n"};
  items[512] = {"add_16.png", Png(16, 2)};
  const std::string zip = Zip(items);
  ImageSets sets = StartingSets();
  ZipArchive archive(Bytes(zip));
  EXPECT_TRUE(LoadThemeArchive(archive, 0, {true, true, true}, sets));
  EXPECT_EQ(Shown(sets.menu, "New"), "1@16");
  EXPECT_EQ(Shown(sets.menu, "Add"), "0@1");
  items[511] = {"511", "x"};
  items.back() = {"theme.cfg", kNewConfig};
  const std::string late = Zip(items);
  ZipArchive late_archive(Bytes(late));
  EXPECT_EQ(ThemeDisplayName(late_archive, "many"), "");
}

}  // namespace
}  // namespace quill
