// The desktop's window-less rules: layout, list commands, history and progress texts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "desktop/commands.h"
#include "desktop/custom_converter.h"
#include "desktop/input_filter.h"
#include "desktop/list_rules.h"
#include "desktop/main_layout.h"
#include "desktop/output_history.h"
#include "desktop/progress_text.h"
#include "desktop/window_geometry.h"
#include "i18n/language_table.h"
#include "settings/settings.h"

namespace quill {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.y < b.y + b.height && b.y < a.y + a.height && a.x < b.x + b.width && b.x < a.x + a.width;
}

TEST(MainLayoutTest, FormulasHoldAtEverySizeAndRowsNeverOverlap) {
  const struct {
    MainLayoutInput in;
  } cases[] = {
      // The formulas' own control heights, with the bars inside the inner size.
      {{510, 330, 20, 28, 22, 15, 21, 24, 24}},
      {{1024, 768, 20, 28, 22, 15, 21, 24, 24}},
      // Heights a GTK toolkit gives, with the bars outside the inner size.
      {{510, 330, 0, 0, 0, 17, 34, 34, 34}},
      {{1600, 1000, 0, 0, 0, 17, 34, 34, 34}},
  };
  for (const auto& c : cases) {
    const MainLayout l = LayoutMainWindow(c.in);
    const int w = c.in.width;
    const std::string where = std::to_string(w) + "x" + std::to_string(c.in.height) + " box " +
                              std::to_string(c.in.box_height);
    EXPECT_EQ(l.convert_button, (Rect{w - 110, 10, 100, 100})) << where;
    EXPECT_EQ(l.file_list.width, w - 130) << where;
    EXPECT_EQ(l.list_column_width, l.file_list.width - 30) << where;
    EXPECT_EQ(l.folder_box.width, w - 130) << where;
    EXPECT_EQ(l.format_button.x, w - 114) << where;
    // Top to bottom without overlap, all inside the panel.
    const Rect rows[] = {l.file_list, l.folder_label, l.folder_box, l.format_label, l.format_box};
    for (size_t i = 0; i + 1 < std::size(rows); ++i) {
      EXPECT_LE(rows[i].y + rows[i].height, rows[i + 1].y) << where << " row " << i;
    }
    EXPECT_LE(l.format_box.y + l.format_box.height, l.panel.height) << where;
    EXPECT_FALSE(Overlap(l.folder_button, l.folder_box)) << where;
    EXPECT_FALSE(Overlap(l.format_button, l.folder_button)) << where;
    EXPECT_GT(l.file_list.height, 0) << where;
  }
  // With the formulas' own heights the rows stand exactly where the formulas put them.
  const MainLayout l = LayoutMainWindow({600, 400, 20, 28, 22, 15, 21, 24, 24});
  const int t = 400 - 20 - 28 - 22;
  EXPECT_EQ(l.panel, (Rect{0, 28, 600, t - 10}));
  EXPECT_EQ(l.file_list, (Rect{10, 10, 470, t - 109}));
  EXPECT_EQ(l.folder_label.y, t - 94);
  EXPECT_EQ(l.folder_box.y, t - 79);
  EXPECT_EQ(l.folder_button, (Rect{600 - 114, t - 80, 24, 24}));
  EXPECT_EQ(l.format_label.y, t - 54);
  EXPECT_EQ(l.format_box.y, t - 39);
  EXPECT_EQ(l.format_button, (Rect{600 - 114, t - 40, 24, 24}));
}

TEST(ListRulesTest, DeleteSelectsTheRowThatTookTheLastRemovedPlace) {
  const struct {
    size_t rows;
    std::vector<size_t> selected;
    std::optional<size_t> after;
  } cases[] = {
      {5, {3, 4}, 2},                                    // the last two: the new last row
      {5, {0}, 0},                                       // the first: the new first row
      {5, {1, 3}, 2},                                    // rows 1 and 3: row 3 went from index 2
      {5, {}, std::nullopt}, {2, {0, 1}, std::nullopt},  // nothing left
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SelectionAfterDelete(c.rows, c.selected), c.after) << c.rows << " rows";
  }
}

TEST(ListRulesTest, CopyPutsOnePathPerLineWithNothingAfterTheLast) {
  EXPECT_EQ(CopiedText({"/p/b.png", "/p/d.png"}), "/p/b.png\n/p/d.png");
  EXPECT_EQ(CopiedText({}), "");
}

TEST(OutputHistoryTest, NewFolderGoesFirstWithoutDuplicatesAndTheOldestDrops) {
  Settings s;
  s.out_folders_number = 5;
  s.recent_out_folders = "/e\t/d\t/c\t/b\t/a";
  ASSERT_TRUE(RememberOutputFolder(s, "/f"));
  EXPECT_EQ(s.recent_out_folders, "/f\t/e\t/d\t/c\t/b");
  // The same folder in another letter case moves to the front.
  ASSERT_TRUE(RememberOutputFolder(s, "/C"));
  EXPECT_EQ(s.recent_out_folders, "/C\t/f\t/e\t/d\t/b");
  EXPECT_FALSE(RememberOutputFolder(s, ""));
  // Blanks around entries go, empty entries are skipped.
  s.recent_out_folders = " /x \t\t/y";
  ASSERT_TRUE(RememberOutputFolder(s, "/z"));
  EXPECT_EQ(s.recent_out_folders, "/z\t/x\t/y");

  const auto box = OutputFolderBox(s, "/x");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->items, (std::vector<std::string>{"/z", "/x", "/y"}));
  EXPECT_EQ(box->selected, 1u);
  EXPECT_EQ(OutputFolderBox(s, "/other")->selected, 0u);
  s.recent_out_folders.clear();
  EXPECT_FALSE(OutputFolderBox(s, "/x"));
}

TEST(ProgressTextTest, LongPathsKeepTheirEndsAndWholeCharacters) {
  EXPECT_EQ(ShortenPath("/short.png", 7), "/short.png");
  // 280 / 7 = 40 characters fit: 18 of each end.
  const std::string path = "/home/user/Pictures/holidays/2026/summer/beach/IMG_0001.png";
  const std::string shortened = ShortenPath(path, 7);
  EXPECT_EQ(shortened, path.substr(0, 18) + "..." + path.substr(path.size() - 18));
  // Multi-byte characters count once and are never cut.
  const std::string wide = "/ä" + std::string(60, 'x') + "ö.png";
  const std::string cut = ShortenPath(wide, 7);
  EXPECT_EQ(cut.substr(0, 3), "/ä");
  EXPECT_EQ(cut.substr(cut.size() - 6), "ö.png");

  const LanguageTable table = LoadLanguageTable();
  EXPECT_EQ(ProgressTitle(table, "Dialog", "Convert Progress", 3, 10), "Converting (3/10)");
}

TEST(WindowGeometryTest, OnlyANormalWindowLeavesItsPositionAndSize) {
  const auto stored = [](WindowGeometry window) {
    Settings s;
    s.is_maximized = 0;
    s.x = 1;
    s.y = 2;
    s.width = 600;
    s.height = 400;
    StoreWindowGeometry(s, window);
    return std::vector<int>{s.is_maximized, s.x, s.y, s.width, s.height};
  };
  EXPECT_EQ(stored({true, false, 50, 60, 900, 700}), (std::vector<int>{1, 1, 2, 600, 400}));
  EXPECT_EQ(stored({false, true, 50, 60, 900, 700}), (std::vector<int>{0, 1, 2, 600, 400}));
  EXPECT_EQ(stored({false, false, 50, 60, 900, 700}), (std::vector<int>{0, 50, 60, 900, 700}));
}

TEST(InputFilterTest, PngAloneGivesThreeEntries) {
  const FormatRegistry formats;
  EXPECT_EQ(InputFileFilter({"png"}, formats, LoadLanguageTable()),
            "All Supported Files|*.png|Portable Network Graphics|*.png|All Files (*.*)|*.*");
}

TEST(CommandTableTest, NumbersAndPictureNamesAreUniqueAndMenusNameKnownCommands) {
  std::set<int32_t> numbers;
  std::set<std::string_view> names;
  for (const CommandRow& row : CommandTable()) {
    EXPECT_TRUE(numbers.insert(static_cast<int32_t>(row.command)).second);
    EXPECT_TRUE(names.insert(row.name).second);
    EXPECT_EQ(CommandOfNumber(static_cast<int32_t>(row.command)), row.command);
  }
  EXPECT_FALSE(CommandOfNumber(1));
  const LanguageTable table = LoadLanguageTable();
  for (const MenuDefinition& menu : MenuBarDefinition()) {
    EXPECT_NE(LookupText(table, "Menu", menu.title_key), LookupText(table, "Menu", "no such"));
    for (const MenuEntry& entry : menu.entries) {
      if (!entry.command) continue;
      const CommandRow& row = CommandInfo(*entry.command);
      EXPECT_NE(LookupText(table, "Menu", row.menu_key), LookupText(table, "Menu", "no such"))
          << row.name;
    }
  }
}

TEST(CustomConverterTest, ExtensionsAreCutThenFiltered) {
  const struct {
    std::string typed;
    std::string cleaned;
  } cases[] = {
      {"*.PNG", "png"},
      {"J P G", "jpg"},
      {"abcdefghijklmnop", "abcdefghijkl"},  // sixteen letters keep twelve
      {"..........x", "x"},                  // the cut comes before the filtering
      {"............x", ""},
      {"\xC3\xA9\xC3\xA9", ""},                       // letters outside A to Z
      {"\xF0\x9F\x98\x80" "abcdefghijk", "abcdefghij"},  // one character, two units
  };
  for (const auto& c : cases) EXPECT_EQ(CleanConverterExtension(c.typed), c.cleaned) << c.typed;
  EXPECT_EQ(ConverterSearchAddress("https://example.org/", "png", "jpg"),
            "https://example.org/find/png-jpg/");
}

}  // namespace
}  // namespace quill
