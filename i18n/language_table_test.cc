// Loading the language table, lookups and placeholder filling.
#include "i18n/language_table.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quill {
namespace {

// The built-in table has seven groups, numbered from 1, so group g pairs with groups[g - 1]. Its
// size is last - first + 1 because both bounds are inclusive entry numbers.
TEST(LanguageTableTest, BuiltInTableHasItsGroupsAndCounts) {
  const LanguageTable table = LoadLanguageTable();
  const struct {
    const char* name;
    int count;
  } groups[] = {{"MENU", 28},         {"GENERAL", 10}, {"MSG", 41},
                {"DIALOG", 16},       {"PREFERENCES", 219},
                {"ABOUT", 4},         {"CUSTOM-CONVERTER", 4}};
  ASSERT_EQ(table.group_count(), 7);
  for (int g = 1; g <= 7; ++g) {
    const LanguageGroup& group = table.group(g);
    // Group names are UTF-16, so the ASCII name is widened one byte per code unit before the
    // comparison.
    EXPECT_EQ(group.name, std::u16string(groups[g - 1].name, groups[g - 1].name +
                                                                std::strlen(groups[g - 1].name)));
    EXPECT_EQ(group.last - group.first + 1, groups[g - 1].count) << groups[g - 1].name;
  }
}

// Group and key match regardless of letter case. An unknown group, an unknown key or an empty key
// yields "%NO_STRING_ERROR%" rather than an error.
TEST(LanguageTableTest, LookupIgnoresCaseAndNeverFails) {
  const LanguageTable table = LoadLanguageTable();
  const struct {
    const char* group;
    const char* key;
    const char* text;
  } cases[] = {
      {"menu", "new", "New"},
      {"Menu", "Open", "Open..."},
      {"MSG", "files converted", "Files converted: %s1% of %s2%"},
      {"Msg", "Conversion complete", "Conversion complete"},
      {"Msg", "Conversion is not complete", "Conversion stopped"},
      {"General", "Importing", "Importing..."},
      {"Preferences", "Medium", "Medium"},
      {"Custom-Converter", "Title", "Find a File Converter"},
      {"Menu", "No Such Key", "%NO_STRING_ERROR%"},
      {"No Such Group", "New", "%NO_STRING_ERROR%"},
      {"Menu", "", "%NO_STRING_ERROR%"},
  };
  for (const auto& c : cases) EXPECT_EQ(LookupText(table, c.group, c.key), c.text) << c.key;
  // A default-constructed table holds nothing, so every lookup in it gives the marker.
  EXPECT_EQ(LookupText(LanguageTable(), "Menu", "New"), "%NO_STRING_ERROR%");
}

TEST(LanguageTableTest, LoaderSortsKeysAndIndexesFirstCharacters) {
  // The stored sequence uses "_GROUP_" (any case) followed by a group name, then key and text
  // pairs, until "_END_". Anything after "_END_" is never read, which is why "late" is not found.
  const std::string_view stored[] = {"_group_", "One", "beta", "B",  "Alpha", "A", "apple", "P",
                                     "_GROUP_", "Empty", "_GROUP_", "Two", "x", "X", "_END_",
                                     "late", "never read"};
  // Group One holds beta/B, Alpha/A and apple/P. Its keys are upper-cased and sorted into ALPHA,
  // APPLE and BETA, as entries 1 to 3. Two's x/X is entry 4, and Empty gets none.
  const LanguageTable table = LoadLanguageTable(stored);
  ASSERT_EQ(table.group_count(), 3);
  ASSERT_EQ(table.entry_count(), 4);
  EXPECT_EQ(table.entry(1).key, u"ALPHA");
  EXPECT_EQ(table.entry(2).key, u"APPLE");
  EXPECT_EQ(table.entry(3).key, u"BETA");
  // The index gives the first entry whose key starts with a character. It is 0 when no key does,
  // as for 'C'.
  EXPECT_EQ(table.group(1).index['A'], 1);
  EXPECT_EQ(table.group(1).index['B'], 3);
  EXPECT_EQ(table.group(1).index['C'], 0);
  // An empty group has last below first, so its count comes to zero.
  EXPECT_LT(table.group(2).last, table.group(2).first);
  EXPECT_EQ(LookupText(table, "one", "APPLE"), "P");
  EXPECT_EQ(LookupText(table, "two", "x"), "X");
  EXPECT_EQ(LookupText(table, "empty", "x"), "%NO_STRING_ERROR%");
  EXPECT_EQ(LookupText(table, "one", "late"), "%NO_STRING_ERROR%");
}

// Placeholders match in any letter case, and an empty argument leaves its placeholder in place.
// %s1% is filled before %s2%, so a %s2% brought in by s1 is filled too. Filled text is not
// searched again for %s1%.
TEST(FillPlaceholdersTest, Cases) {
  const struct {
    const char* tmpl;
    const char* s1;
    const char* s2;
    const char* expected;
  } cases[] = {
      {"Import complete, new files added: %s1%", "3", "", "Import complete, new files added: 3"},
      {"Import complete, new files added: %s1%", "", "", "Import complete, new files added: %s1%"},
      {"%S1% and %s1%", "x", "", "x and x"},
      {"%s1% of %s2%", "2", "5", "2 of 5"},
      {"%s1%", "%s2%", "y", "y"},
      {"%s1%", "a%s1%", "", "a%s1%"},
      {"", "x", "y", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FillPlaceholders(c.tmpl, c.s1, c.s2), c.expected) << c.tmpl;
}

}  // namespace
}  // namespace quill
