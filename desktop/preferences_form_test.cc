// The preferences dialog without a window: its rows against the settings table and the language
// table, filling and storing every row, the slider and spin pairs, the rules that show and enable
// rows, the colour and font lists, Defaults, and the picture chooser's filter.
#include "desktop/preferences_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/format_registry.h"
#include "i18n/language_table.h"
#include "platform/dates.h"
#include "settings/job_state.h"
#include "settings/settings.h"

namespace quill {
namespace {

using K = ControlKind;
using S = Settings;

// What the dialog offers besides the settings: a theme list in folder order with one theme
// that has no display name, the format registry and the English table.
struct Dialog {
  // The list is in folder order, not by name, and "bare" has no display name, so the fill must
  // sort without regard to case (Alpha, Hand-drawn, Zeta) and leave "bare" out.
  ThemeList themes = {
      {"zeta", "Zeta"}, {"handdrawn", "Hand-drawn"}, {"bare", ""}, {"Alpha", "Alpha"}};
  FormatRegistry formats;
  LanguageTable language = LoadLanguageTable();
  // The context holds references to the three members above, so it must be declared after them to
  // be built from initialised members; copying a Dialog would leave the copy's context pointing
  // into the source, hence the deleted copy constructor.
  PreferencesContext context{themes, formats, language};

  Dialog() = default;
  Dialog(const Dialog&) = delete;
};

// The desktop defaults every test starts from; later tests read from them the font "Arial", the
// font list "Arial,Tahoma,Verdana", the font colour "FFFFFF", the theme "handdrawn" and icon size
// 2.
Settings Defaults() {
  Settings settings;
  ResetSettings(settings, DefaultsFlavour::kDesktop);
  return settings;
}

// A row's index is its distance from the start of PreferenceRows(), which is also its index in the
// states FillPreferences returns; a setting with no row records a test failure here.
size_t IndexOf(const SettingMember& member) {
  const PreferenceRow* row = FindPreferenceRow(member);
  EXPECT_NE(row, nullptr);
  return static_cast<size_t>(row - PreferenceRows().data());
}

const PreferenceRow& RowOf(const SettingMember& member) {
  return PreferenceRows()[IndexOf(member)];
}

ControlState& StateOf(std::vector<ControlState>& states, const SettingMember& member) {
  return states[IndexOf(member)];
}

// "section/page/label" text attached to failure messages so that a failing row can be found.
std::string Describe(const PreferenceRow& row) {
  return std::string(SectionKey(row.section)) + "/" + std::string(row.page) + "/" +
         std::string(row.label_key);
}

// Gives the row's setting a valid value other than its default; false when the row offers no
// other value.
bool ChangeSetting(const PreferenceRow& row, Settings& s, const Dialog& dialog) {
  // Rows with no setting of their own have nothing to change.
  if (!row.setting) return false;
  const SettingInfo& info = *FindSetting(*row.setting);
  switch (row.kind) {
    case K::kDropDown: {
      // A drop-down's item index is its code, so stepping to the next code modulo the count always
      // gives another valid code: with 3 items, code 2 becomes 0; a single item offers nothing
      // else.
      const int64_t count = static_cast<int64_t>(row.choices.size());
      if (count < 2) return false;
      SetNumber(s, info, (GetNumber(s, info) + 1) % count);
      return true;
    }
    case K::kCheck:
      // A check holds 0 or 1, so 1 minus the value flips it.
      SetNumber(s, info, 1 - GetNumber(s, info));
      return true;
    case K::kNumberWithUnit: {
      // Both members of the pair change, the unit box between codes 0 and 1 and the number by 7,
      // so the round trip checks each of them.
      const SettingInfo& unit = *FindSetting(*row.second);
      SetNumber(s, unit, 1 - GetNumber(s, unit));
      SetNumber(s, info, GetNumber(s, info) + 7);
      return true;
    }
    case K::kNumber:
      SetNumber(s, info, GetNumber(s, info) + 7);
      return true;
    case K::kText:
    case K::kImageFile:
      SetText(s, info, "Changed " + std::string(info.key));
      return true;
    case K::kSlider:
      // Any value other than the current one stays in range: a default at minimum + 1 goes to the
      // maximum, anything else goes to minimum + 1.
      SetNumber(s, info, GetNumber(s, info) == row.minimum + 1 ? row.maximum : row.minimum + 1);
      return true;
    case K::kOffsetSlider:
      // The same -37 for brightness and contrast makes the adjustments non-neutral, which is why
      // the round trip expects the colour correction to be derived as 1.
      SetNumber(s, info, -37);
      return true;
    case K::kGammaSlider:
      // 0.75 has two decimals, as many as the gamma spin box shows, so it comes back unchanged.
      SetDecimal(s, info, 0.75);
      return true;
    case K::kColourButton:
      // Already six upper-case digits, so filling and storing give back exactly this text.
      SetText(s, info, "1A2B3D");
      return true;
    case K::kColourList:
      // Switching between two colours differs from the default whichever of them it is.
      SetText(s, info, GetText(s, info) == "FF0000" ? "00FFFF" : "FF0000");
      return true;
    case K::kFontList:
      // Verdana is in the default font list, so the fill finds and selects it instead of falling
      // back to the first font.
      SetText(s, info, "Verdana");
      return true;
    case K::kDateTime:
      // A date with 26 seconds checks that an untouched date keeps its seconds although its text
      // shows only hours and minutes.
      SetNumber(s, info, platform::JoinDate({2021, 3, 14, 15, 9, 26}));
      return true;
    case K::kBitDepth: {
      // The last allowed depth differs from the default Auto; formats with no registry entry get
      // no depths and are counted as single-valued below.
      const std::vector<int> depths = dialog.formats.AllowedDepths(row.page);
      if (depths.empty()) return false;
      SetNumber(s, info, depths.back());
      return true;
    }
    case K::kTheme:
      // "zeta" is in the dialog's theme list and differs from the default "handdrawn", so storing
      // it raises a theme reload request.
      SetText(s, info, "zeta");
      return true;
    case K::kLanguage:
    case K::kFormatBox:
    case K::kFixedChoice:
      // In this dialog these rows offer one value each: the one language, the one enabled format
      // of each box and the fixed sizes.
      return false;
  }
  // Reached only by a kind value outside the listed enumerators.
  return false;
}

bool Contains(std::span<const SettingMember> members, const SettingMember& member) {
  return std::find(members.begin(), members.end(), member) != members.end();
}

// Every row's setting changed from its default comes back from a fill and a store into fresh
// defaults, and the store writes no setting that no row edits, but the derived colour correction.
TEST(PreferencesFormTest, EveryRowRoundTripsItsSetting) {
  const Dialog dialog;
  const Settings defaults = Defaults();
  // Starts as the defaults and gets every row's setting changed, one row after another.
  Settings changed = defaults;
  // Rows whose only value is the default: the one language, the one enabled format of each
  // box, the depths of formats the registry has no entry for, and the "Fixed" sizes.
  const SettingMember single_valued[] = {kSetting<&S::language>,      kSetting<&S::input_format>,
                                         kSetting<&S::output_format>, kSetting<&S::dds_bpp>,
                                         kSetting<&S::pcx_bpp>,       kSetting<&S::psd_bpp>,
                                         kSetting<&S::text_size>,     kSetting<&S::image_size>};
  std::vector<SettingMember> edited;
  for (const PreferenceRow& row : PreferenceRows()) {
    // The change is tried before the setting check so that a row without a setting is still run
    // through ChangeSetting and skipped afterwards.
    const bool did = ChangeSetting(row, changed, dialog);
    if (!row.setting) continue;
    edited.push_back(*row.setting);
    // A number-with-unit row edits its unit setting too, so both count as edited for the store
    // check below.
    if (row.second && row.kind == K::kNumberWithUnit) edited.push_back(*row.second);
    // A row reports no change exactly when its setting is one of the single-valued ones listed
    // above.
    EXPECT_EQ(did, !Contains(single_valued, *row.setting)) << Describe(row);
    const SettingInfo& info = *FindSetting(*row.setting);
    if (did) {
      // Compared as text, so the change must show up in the stored form of the setting, not just
      // in memory.
      EXPECT_NE(ValueText(changed, info), ValueText(defaults, info)) << Describe(row);
    }
  }

  // A copy, because FillPreferences takes the settings by reference and can write "Fonts" when it
  // is empty.
  Settings source = changed;
  const std::vector<ControlState> states = FillPreferences(source, dialog.context);
  ASSERT_EQ(states.size(), PreferenceRows().size());
  // The fill came from the changed settings while the store goes into fresh defaults, so every
  // value that arrives must have travelled through the control states.
  Settings stored = Defaults();
  const Settings before = stored;
  JobState job;
  StorePreferences(states, stored, job, dialog.context);

  // Edited settings must carry the changed values; every other setting must be left exactly as
  // before, except the colour correction flag that OK derives.
  for (const SettingInfo& info : SettingsTable()) {
    if (Contains(edited, info.member)) {
      EXPECT_EQ(ValueText(stored, info), ValueText(changed, info)) << info.key;
    } else if (info.member != SettingMember(kSetting<&S::do_image_color_correction>)) {
      EXPECT_EQ(ValueText(stored, info), ValueText(before, info)) << info.key << " is no row's";
    }
  }
  EXPECT_EQ(stored.do_image_color_correction, 1);  // brightness and contrast -37, gamma 0.75
  // Theme and icon size both changed; the request is 1 as for a theme change alone, not 2 as for a
  // size change alone.
  EXPECT_EQ(job.theme_reload_request, 1);          // another theme and another icon size
}

// Each setting of the groups the dialog shows is edited by exactly one row, in the section of
// its group; the settings listed here are none of the dialog's.
TEST(PreferenceRowsTest, EverySettingHasExactlyOneRowInItsSection) {
  // Settings the dialog does not edit; any other setting with no row, or with two rows, fails the
  // count below.
  const SettingMember not_edited[] = {
      // kept by the program: the layout version, the last update check, the window
      kSetting<&S::cfg>, kSetting<&S::update_date>, kSetting<&S::is_maximized>, kSetting<&S::x>,
      kSetting<&S::y>, kSetting<&S::width>, kSetting<&S::height>,
      // the lists that the font and colour rows offer from (their `second`)
      kSetting<&S::fonts>, kSetting<&S::font_colors>, kSetting<&S::back_colors>,
      // derived on OK
      kSetting<&S::do_image_color_correction>,
      // history kept by the main window, and values only passed through
      kSetting<&S::recent_out_folders>, kSetting<&S::recent_files>,
      kSetting<&S::clean_recent_files>};
  for (const SettingInfo& info : SettingsTable()) {
    int rows = 0;
    for (const PreferenceRow& row : PreferenceRows()) {
      if (row.setting == info.member) ++rows;
      // The unit of a number-with-unit row counts as edited by that row, so it must have no row of
      // its own.
      if (row.kind == K::kNumberWithUnit && row.second == info.member) ++rows;
    }
    EXPECT_EQ(rows, Contains(not_edited, info.member) ? 0 : 1) << info.group << " " << info.key;
  }
  // Both the main setting and the `second` of every row must exist in the settings table and
  // belong to the group named like the row's section.
  for (const PreferenceRow& row : PreferenceRows()) {
    for (const auto& member : {row.setting, row.second}) {
      if (!member) continue;
      const SettingInfo* info = FindSetting(*member);
      ASSERT_NE(info, nullptr) << Describe(row);
      EXPECT_EQ(info->group, SectionKey(row.section)) << Describe(row);
    }
  }
}

// Every text the rows name is in the English table, and so are the names of the sections.
TEST(PreferenceRowsTest, EveryLabelAndChoiceHasAText) {
  const LanguageTable language = LoadLanguageTable();
  const auto has_text = [&](std::string_view key) {
    return LookupText(language, "Preferences", key) != kNoStringError;
  };
  // Sections are numbered from 0 up to the count, so each number is cast back to a section to look
  // up its name.
  for (int32_t s = 0; s < kPreferencesSectionCount; ++s) {
    EXPECT_TRUE(has_text(SectionKey(static_cast<PreferencesSection>(s)))) << s;
  }
  for (const PreferenceRow& row : PreferenceRows()) {
    EXPECT_TRUE(has_text(row.label_key)) << Describe(row);
    for (std::string_view choice : row.choices) {
      EXPECT_TRUE(has_text(choice)) << Describe(row) << ": " << choice;
    }
    // An empty unit key means the row shows no unit text, so there is nothing to look up.
    if (!row.unit_key.empty()) {
      EXPECT_TRUE(has_text(row.unit_key)) << Describe(row);
    }
  }
  // Spot checks of exact English texts, trailing colons included, since the labels are shown as
  // they stand.
  EXPECT_EQ(LookupText(language, "Preferences", "Keep Metadata"), "Keep Metadata:");
  EXPECT_EQ(LookupText(language, "Preferences", "Metadata No Private"), "All but Private Data");
  EXPECT_EQ(LookupText(language, "Preferences", "Skip Existing Files"), "Skip Existing Files:");
}

// A keyword setting's drop-down offers one item per code, and the codes count from 0, so that
// an item's index is its code. "TIFF Color Model" offers RGB and CMYK only: LAB saves as RGB
// does, and a stored LAB stays as it is.
TEST(PreferenceRowsTest, KeywordDropDownsOfferEveryCodeInOrder) {
  for (const PreferenceRow& row : PreferenceRows()) {
    if (row.kind != K::kDropDown || !row.setting) continue;
    const SettingInfo& info = *FindSetting(*row.setting);
    if (info.kind != ValueKind::kKeyword) continue;
    // The codes must run 0, 1, 2 … in table order, since the drop-down uses an item's index as the
    // stored code.
    for (size_t i = 0; i < info.keywords.size(); ++i) {
      EXPECT_EQ(info.keywords[i].code, static_cast<int32_t>(i)) << info.key;
    }
    // The one drop-down allowed fewer items than codes: RGB and CMYK only.
    if (info.member == SettingMember(kSetting<&S::tiff_color_model>)) {
      EXPECT_EQ(row.choices.size(), 2u);
      continue;
    }
    EXPECT_EQ(row.choices.size(), info.keywords.size()) << info.key;
  }
}

TEST(PreferencesFormTest, FillShowsNamesDepthsThemesAndDates) {
  const Dialog dialog;
  Settings settings = Defaults();
  // Mixed case, blanks, an empty entry and the invalid "bad": the fill upper-cases, drops the
  // empty and invalid entries, names the known colours and shows the rest as "Color #" and digits.
  settings.font_colors = "000000, ff8000,,1a2b3d,bad";
  settings.font_color = "1A2B3D";
  // Depth 24 is the third item after "Auto" and "8", so the selection is index 2.
  settings.jpg_bpp = 24;
  // The gamma slider stores the value times 100: 1.0 gives position 100 and text "1.00".
  settings.image_gamma = 1.0f;
  settings.custom_timestamp = platform::JoinDate({2024, 2, 29, 7, 5, 59});
  std::vector<ControlState> states = FillPreferences(settings, dialog.context);

  const ControlState& colours = StateOf(states, kSetting<&S::font_color>);
  EXPECT_EQ(colours.items, (std::vector<std::string>{"Black", "Orange", "Color #1A2B3D"}));
  EXPECT_EQ(colours.values, (std::vector<std::string>{"000000", "FF8000", "1A2B3D"}));
  EXPECT_EQ(colours.selection, 2);

  const ControlState& depth = StateOf(states, kSetting<&S::jpg_bpp>);
  EXPECT_EQ(depth.items, (std::vector<std::string>{"Auto", "8", "24"}));
  EXPECT_EQ(depth.selection, 2);
  EXPECT_EQ(StateOf(states, kSetting<&S::dds_bpp>).items, (std::vector<std::string>{"Auto"}));

  const ControlState& gamma = StateOf(states, kSetting<&S::image_gamma>);
  EXPECT_EQ(gamma.position, 100);
  EXPECT_EQ(gamma.text, "1.00");
  // The brightness slider starts at -100, so the value 0 sits at position 100.
  const ControlState& brightness = StateOf(states, kSetting<&S::image_brightness>);
  EXPECT_EQ(brightness.position, 100);
  EXPECT_EQ(brightness.text, "0");

  // By name without regard to case, the theme without a display name left out.
  const ControlState& themes = StateOf(states, kSetting<&S::ui_theme>);
  EXPECT_EQ(themes.items, (std::vector<std::string>{"Alpha", "Hand-drawn", "Zeta"}));
  EXPECT_EQ(themes.values, (std::vector<std::string>{"Alpha", "handdrawn", "zeta"}));
  // Index 1 of the sorted list is "handdrawn", the default theme.
  EXPECT_EQ(themes.selection, 1);

  // The text drops the seconds: 07:05:59 shows as "07:05", and the seconds are kept in the state's
  // position.
  EXPECT_EQ(StateOf(states, kSetting<&S::custom_timestamp>).text, "2024/02/29 07:05");
  EXPECT_EQ(StateOf(states, kSetting<&S::language>).items, (std::vector<std::string>{"English"}));
  const ControlState& output = StateOf(states, kSetting<&S::output_format>);
  EXPECT_EQ(output.items, (std::vector<std::string>{"JPG"}));
  EXPECT_EQ(output.selection, 0);
  // A number row shows its one unit as the only item.
  const ControlState& header = StateOf(states, kSetting<&S::raw_header_size>);
  EXPECT_EQ(header.text, "0");
  EXPECT_EQ(header.items, (std::vector<std::string>{"bytes"}));
}

TEST(PreferencesFormTest, WithoutThemesTheBoxOffersNoneAndOkKeepsTheTheme) {
  const ThemeList no_themes;
  const FormatRegistry formats;
  const LanguageTable language = LoadLanguageTable();
  const PreferencesContext context{no_themes, formats, language};
  Settings settings = Defaults();
  // A theme name that no list offers; with an empty list the store must not replace it.
  settings.ui_theme = "mine";
  const std::vector<ControlState> states = FillPreferences(settings, context);
  const ControlState& box = states[IndexOf(kSetting<&S::ui_theme>)];
  EXPECT_EQ(box.items, (std::vector<std::string>{"None"}));
  EXPECT_TRUE(box.values.empty());
  JobState job;
  StorePreferences(states, settings, job, context);
  EXPECT_EQ(settings.ui_theme, "mine");
  // The theme box offered nothing to choose, so nothing counts as changed.
  EXPECT_EQ(job.theme_reload_request, 0);
}

// Typing into a spin box or moving a slider: both take the clamped value.
TEST(PreferencesFormTest, SliderAndSpinFollowEachOther) {
  // `typed` picks ChangeSpin with `text`, otherwise MoveSlider with `position`; both are expected
  // to end with the same clamped pair.
  const struct {
    SettingMember setting;
    bool typed;  // else the slider moved
    std::string text;
    int32_t position;
    int32_t expected_position;
    std::string expected_text;
  } cases[] = {
      {kSetting<&S::jpg_quality>, true, "150", 0, 100, "100"},
      {kSetting<&S::jpg_quality>, true, "0", 0, 1, "1"},
      {kSetting<&S::jpg_quality>, true, "abc", 0, 1, "1"},
      {kSetting<&S::jpg_quality>, false, "", 42, 42, "42"},
      {kSetting<&S::image_brightness>, true, "-150", 0, 0, "-100"},
      {kSetting<&S::image_brightness>, true, "40", 0, 140, "40"},
      {kSetting<&S::image_contrast>, false, "", 30, 30, "-70"},
      {kSetting<&S::image_gamma>, true, "2.5", 0, 250, "2.50"},
      {kSetting<&S::image_gamma>, true, "0.004", 0, 1, "0.01"},
      {kSetting<&S::image_gamma>, true, "12", 0, 999, "9.99"},
      {kSetting<&S::image_gamma>, true, "nan", 0, 1, "0.01"},
      {kSetting<&S::image_gamma>, false, "", 5, 5, "0.05"},
      {kSetting<&S::image_gamma>, false, "", 1200, 999, "9.99"},
      {kSetting<&S::out_folders_number>, true, "99", 0, 50, "50"},
  };
  for (const auto& c : cases) {
    const PreferenceRow& row = RowOf(c.setting);
    // A fresh state, so only the row's range and the input decide the result.
    ControlState state;
    if (c.typed) {
      ChangeSpin(row, state, c.text);
    } else {
      MoveSlider(row, state, c.position);
    }
    EXPECT_EQ(state.position, c.expected_position) << row.label_key << " " << c.text;
    EXPECT_EQ(state.text, c.expected_text) << row.label_key << " " << c.text;
  }
}

// OK on a dialog filled from `prepare` and edited by `edit`.
TEST(PreferencesFormTest, OkStoresTheEditedControls) {
  using States = std::vector<ControlState>;
  const struct {
    const char* name;
    void (*prepare)(Settings&);
    void (*edit)(States&);
    void (*check)(const Settings&, const JobState&);
  } cases[] = {
      {"gamma 2.5 typed", [](Settings&) {},
       [](States& states) {
         // A gamma of 2.5 is not neutral, so OK derives the colour correction flag as 1.
         ChangeSpin(RowOf(kSetting<&S::image_gamma>), StateOf(states, kSetting<&S::image_gamma>),
                    "2.5");
       },
       [](const Settings& s, const JobState&) {
         EXPECT_EQ(s.image_gamma, 2.5f);
         EXPECT_EQ(s.do_image_color_correction, 1);
       }},
      {"neutral adjustments clear the colour correction",
       [](Settings& s) { s.do_image_color_correction = 1; }, [](States&) {},
       [](const Settings& s, const JobState&) { EXPECT_EQ(s.do_image_color_correction, 0); }},
      {"invert alone sets the colour correction", [](Settings&) {},
       [](States& states) { StateOf(states, kSetting<&S::image_invert>).selection = 1; },
       [](const Settings& s, const JobState&) {
         EXPECT_EQ(s.image_invert, 1);
         EXPECT_EQ(s.do_image_color_correction, 1);
       }},
      {"texts lose line breaks, tabs and outer blanks", [](Settings&) {},
       [](States& states) {
         // Line breaks and tabs are removed, not turned into blanks, and outer blanks are trimmed:
         // " Hello\r\nWorld\t " becomes "HelloWorld".
         StateOf(states, kSetting<&S::text>).text = " Hello\r\nWorld\t ";
         StateOf(states, kSetting<&S::image>).text = "  /tmp/mark.png\n";
         StateOf(states, kSetting<&S::filename_mask>).text = "%filename%\n.%ext%";
       },
       [](const Settings& s, const JobState&) {
         EXPECT_EQ(s.text, "HelloWorld");
         EXPECT_EQ(s.image, "/tmp/mark.png");
         EXPECT_EQ(s.filename_mask, "%filename%.%ext%");
       }},
      {"number fields read their digits", [](Settings&) {},
       [](States& states) {
         // An empty field reads as 0, "12px" reads its leading digits as 12, and 4294967297, past
         // 32 bits, clamps to the largest int32_t.
         StateOf(states, kSetting<&S::solid_left>).text = "";
         StateOf(states, kSetting<&S::solid_top>).text = "12px";
         StateOf(states, kSetting<&S::image_width>).text = "4294967297";
       },
       [](const Settings& s, const JobState&) {
         EXPECT_EQ(s.solid_left, 0);
         EXPECT_EQ(s.solid_top, 12);
         EXPECT_EQ(s.image_width, std::numeric_limits<int32_t>::max());
       }},
      {"only the icon size changed", [](Settings&) {},
       [](States& states) { StateOf(states, kSetting<&S::ui_size>).selection = 4; },
       [](const Settings& s, const JobState& job) {
         EXPECT_EQ(s.ui_size, 4);
         EXPECT_EQ(job.theme_reload_request, 2);
       }},
      {"the theme changed", [](Settings&) {},
       [](States& states) { StateOf(states, kSetting<&S::ui_theme>).selection = 0; },
       [](const Settings& s, const JobState& job) {
         EXPECT_EQ(s.ui_theme, "Alpha");
         EXPECT_EQ(job.theme_reload_request, 1);
       }},
      {"theme and icon size changed", [](Settings&) {},
       [](States& states) {
         // Theme and size both changed still give 1: a theme change outranks a size change.
         StateOf(states, kSetting<&S::ui_theme>).selection = 2;
         StateOf(states, kSetting<&S::ui_size>).selection = 0;
       },
       [](const Settings& s, const JobState& job) {
         EXPECT_EQ(s.ui_theme, "zeta");
         EXPECT_EQ(job.theme_reload_request, 1);
       }},
      {"nothing changed", [](Settings&) {}, [](States&) {},
       [](const Settings&, const JobState& job) { EXPECT_EQ(job.theme_reload_request, 0); }},
      {"a missing theme shows and stores the first", [](Settings& s) { s.ui_theme = "gone"; },
       [](States&) {},
       [](const Settings& s, const JobState& job) {
         EXPECT_EQ(s.ui_theme, "Alpha");
         EXPECT_EQ(job.theme_reload_request, 1);
       }},
      {"an icon size without an item is kept", [](Settings& s) { s.ui_size = 7; }, [](States&) {},
       [](const Settings& s, const JobState& job) {
         EXPECT_EQ(s.ui_size, 7);
         EXPECT_EQ(job.theme_reload_request, 0);
       }},
      {"a code without an item is kept", [](Settings& s) { s.jpg_chroma = static_cast<Chroma>(9); },
       [](States&) {},
       [](const Settings& s, const JobState&) { EXPECT_EQ(CodeNumber(s.jpg_chroma), 9); }},
      {"an unknown bit depth stores Auto", [](Settings& s) { s.jpg_bpp = 16; }, [](States&) {},
       [](const Settings& s, const JobState&) { EXPECT_EQ(s.jpg_bpp, 0); }},
      {"a colour button's colour that is no colour stores black",
       [](Settings& s) {
         // Five digits are no colour and store as black; six lower-case digits are a colour and
         // store upper-cased.
         s.image_rotation_back_color = "12345";
         s.solid_top_color = "abcdef";
       },
       [](States&) {},
       [](const Settings& s, const JobState&) {
         EXPECT_EQ(s.image_rotation_back_color, "000000");
         EXPECT_EQ(s.solid_top_color, "ABCDEF");
       }},
      {"a colour not in its list shows and stores the first",
       [](Settings& s) {
         // "123456" is not in the default font colour list, so the first entry, "000000", is
         // stored; "ffffff" matches "FFFFFF" without regard to case and stores upper-cased.
         s.font_color = "123456";
         s.back_colors = "ff8000,FFFFFF";
         s.back_color = "ffffff";
       },
       [](States&) {},
       [](const Settings& s, const JobState&) {
         EXPECT_EQ(s.font_color, "000000");
         EXPECT_EQ(s.back_color, "FFFFFF");
       }},
      {"a font not in the list shows and stores the first",
       [](Settings& s) {
         // List entries are trimmed, so the first font is "Tahoma", which replaces the unlisted
         // "Comic".
         s.fonts = " Tahoma , Verdana";
         s.font = "Comic";
       },
       [](States&) {}, [](const Settings& s, const JobState&) { EXPECT_EQ(s.font, "Tahoma"); }},
      {"an empty font list offers the font",
       [](Settings& s) {
         // With no list, the fill offers the current font and writes it into "Fonts" at once.
         s.fonts = "";
         s.font = "Comic";
       },
       [](States&) {},
       [](const Settings& s, const JobState&) {
         EXPECT_EQ(s.font, "Comic");
         EXPECT_EQ(s.fonts, "Comic");
       }},
      {"an untouched date keeps its seconds",
       [](Settings& s) {
         // 59 seconds survive because the text was not edited.
         s.custom_timestamp = platform::JoinDate({2024, 2, 29, 7, 5, 59});
       },
       [](States&) {},
       [](const Settings& s, const JobState&) {
         EXPECT_EQ(s.custom_timestamp, platform::JoinDate({2024, 2, 29, 7, 5, 59}));
       }},
      {"a typed date is read back",
       [](Settings& s) {
         s.custom_timestamp = platform::JoinDate({2024, 2, 29, 7, 5, 59});
       },
       [](States& states) {
         // A typed date has no seconds field, so it is stored with 0 seconds.
         StateOf(states, kSetting<&S::custom_timestamp>).text = "2023/12/31 23:59";
       },
       [](const Settings& s, const JobState&) {
         EXPECT_EQ(s.custom_timestamp, platform::JoinDate({2023, 12, 31, 23, 59, 0}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh dialog and defaults, so no case sees another's edits; the order is
    // prepare, fill, edit, store, check.
    const Dialog dialog;
    Settings settings = Defaults();
    c.prepare(settings);
    States states = FillPreferences(settings, dialog.context);
    c.edit(states);
    JobState job;
    StorePreferences(states, settings, job, dialog.context);
    c.check(settings, job);
  }
}

// A date text that reads as no date of the calendar, or one the setting cannot hold, keeps the
// stored date.
TEST(PreferencesFormTest, DateTextsThatAreNoDateKeepTheStoredDate) {
  const Dialog dialog;
  const int32_t stored = platform::JoinDate({2020, 6, 1, 12, 0, 30});
  // Impossible dates and times (30 February, month 13, hour 24, minute 60), the wrong year width
  // or separators, a missing time, empty text, a year the setting cannot hold, and trailing text.
  for (const char* text : {"2024/02/30 10:00", "2024/13/01 10:00", "2024/01/01 24:00",
                           "2024/01/01 10:60", "24/01/01 10:00", "2024-01-01 10:00", "2024/01/01",
                           "", "2100/01/01 00:00", "2024/01/01 10:00x"}) {
    Settings settings = Defaults();
    settings.custom_timestamp = stored;
    // Filled again for each text, so the date state holds the stored date when the text is
    // replaced.
    std::vector<ControlState> states = FillPreferences(settings, dialog.context);
    StateOf(states, kSetting<&S::custom_timestamp>).text = text;
    JobState job;
    StorePreferences(states, settings, job, dialog.context);
    EXPECT_EQ(settings.custom_timestamp, stored) << text;
  }
}

// A colour picked with a list's "..." button joins the list and its setting at once; "Font
// Color" itself changes only on OK.
TEST(PreferencesFormTest, PickedListColourJoinsTheListAtOnce) {
  const Dialog dialog;
  Settings settings = Defaults();
  std::vector<ControlState> states = FillPreferences(settings, dialog.context);
  const PreferenceRow& row = RowOf(kSetting<&S::font_color>);
  ControlState& list = StateOf(states, kSetting<&S::font_color>);
  const size_t before = list.items.size();

  // Lower-case digits are shown and stored upper-cased, and appended with a comma to "Font Colors"
  // at once, not on OK.
  AddListColour(row, list, "1a2b3d", settings, dialog.language);
  EXPECT_EQ(list.items.size(), before + 1);
  EXPECT_EQ(list.items.back(), "Color #1A2B3D");
  EXPECT_EQ(list.values.back(), "1A2B3D");
  EXPECT_EQ(list.selection, static_cast<int32_t>(before));
  EXPECT_EQ(settings.font_colors, Defaults().font_colors + ",1A2B3D");
  // The colour setting itself is still the default, as it would stay if the dialog were cancelled
  // now.
  EXPECT_EQ(settings.font_color, "FFFFFF");  // as after Cancel

  // A colour already listed is selected, not added again.
  AddListColour(row, list, "FF0000", settings, dialog.language);
  EXPECT_EQ(list.items.size(), before + 1);
  EXPECT_EQ(list.values[list.selection], "FF0000");
  EXPECT_EQ(settings.font_colors, Defaults().font_colors + ",1A2B3D");

  JobState job;
  StorePreferences(states, settings, job, dialog.context);
  // OK stores the selected "FF0000"; the other colour list setting is left alone.
  EXPECT_EQ(settings.font_color, "FF0000");
  EXPECT_EQ(settings.back_colors, Defaults().back_colors);
}

TEST(PreferencesFormTest, ChosenFontJoinsTheListWithItsSizeAndStyle) {
  const Dialog dialog;
  Settings settings = Defaults();
  std::vector<ControlState> states = FillPreferences(settings, dialog.context);

  // The comma is dropped and the blank kept, so "DejaVu, Sans" joins the list as "DejaVu Sans";
  // size 22 goes to the size field and bold with italic to the style box.
  ChooseFont(states, {"DejaVu, Sans", 22, true, true, false}, settings);
  const ControlState& fonts = StateOf(states, kSetting<&S::font>);
  EXPECT_EQ(fonts.values.back(), "DejaVu Sans");
  EXPECT_EQ(fonts.values[fonts.selection], "DejaVu Sans");
  EXPECT_EQ(settings.fonts, "Arial,Tahoma,Verdana,DejaVu Sans");
  EXPECT_EQ(StateOf(states, kSetting<&S::font_size>).text, "22");
  EXPECT_EQ(StateOf(states, kSetting<&S::font_style>).selection,
            CodeNumber(FontStyle::kBoldItalic));

  // A listed font is selected; an underlined style leaves the style as it was.
  ChooseFont(states, {"Tahoma", 9, false, false, true}, settings);
  EXPECT_EQ(fonts.values[fonts.selection], "Tahoma");
  EXPECT_EQ(settings.fonts, "Arial,Tahoma,Verdana,DejaVu Sans");
  EXPECT_EQ(StateOf(states, kSetting<&S::font_style>).selection,
            CodeNumber(FontStyle::kBoldItalic));
  // Italic alone selects the italic style.
  ChooseFont(states, {"Tahoma", 9, false, true, false}, settings);
  EXPECT_EQ(StateOf(states, kSetting<&S::font_style>).selection, CodeNumber(FontStyle::kItalic));

  // Choosing a font changes only the list setting; the font, size and style reach the settings on
  // OK.
  EXPECT_EQ(settings.font, "Arial");  // until OK
  JobState job;
  StorePreferences(states, settings, job, dialog.context);
  EXPECT_EQ(settings.font, "Tahoma");
  EXPECT_EQ(settings.font_size, 9);
  EXPECT_EQ(settings.font_style, FontStyle::kItalic);
}

TEST(PreferencesFormTest, RawLoadModeEnablesItsRows) {
  const Dialog dialog;
  Settings settings = Defaults();
  // Filled once; each case only changes the load mode's selection before asking for the
  // visibilities again.
  std::vector<ControlState> states = FillPreferences(settings, dialog.context);
  const struct {
    RawLoadAs mode;
    bool sizes;
    bool tone_mapping;
  } cases[] = {
      {RawLoadAs::kAuto, false, false}, {RawLoadAs::k8, true, false},
      {RawLoadAs::k16, true, false},    {RawLoadAs::k24, false, false},
      {RawLoadAs::k48Hs, false, true},  {RawLoadAs::k48, false, true},
  };
  for (const auto& c : cases) {
    StateOf(states, kSetting<&S::raw_load_as>).selection = CodeNumber(c.mode);
    const std::vector<RowVisibility> rows = RowVisibilities(states);
    for (const SettingMember& size : {kSetting<&S::raw_header_size>, kSetting<&S::raw_image_width>,
                                      kSetting<&S::raw_image_height>}) {
      EXPECT_EQ(rows[IndexOf(size)].enabled, c.sizes) << CodeNumber(c.mode);
    }
    EXPECT_EQ(rows[IndexOf(kSetting<&S::raw_tone_mapping>)].enabled, c.tone_mapping)
        << CodeNumber(c.mode);
  }
}

// The checks and the time stamp box enable their rows; the frame and watermark kinds show their
// pages; the format boxes show their sub-pages; the "Scale" rows stay hidden.
TEST(PreferencesFormTest, ControlsShowAndEnableTheRowsTheyRule) {
  const Dialog dialog;
  Settings settings = Defaults();
  std::vector<ControlState> states = FillPreferences(settings, dialog.context);
  // Both helpers recompute the visibilities on each call, so they see any change made to `states`
  // since.
  const auto enabled = [&](const SettingMember& member) {
    return RowVisibilities(states)[IndexOf(member)].enabled;
  };
  const auto shown = [&](const SettingMember& member) {
    return RowVisibilities(states)[IndexOf(member)].shown;
  };

  // Each rule gives the ruler's selection that disables its rows and the one that enables them;
  // ruled rows stay shown either way.
  const struct {
    SettingMember ruler;
    int32_t off;
    int32_t on;
    std::vector<SettingMember> ruled;
  } enabling[] = {
      {kSetting<&S::do_image_rotation>,
       0,
       1,
       {kSetting<&S::image_rotation_type>, kSetting<&S::transform_image_rotation>,
        kSetting<&S::image_rotation_back_color>}},
      {kSetting<&S::do_image_resize>,
       0,
       1,
       {kSetting<&S::image_width>, kSetting<&S::image_height>, kSetting<&S::keep_aspect_ratio>,
        kSetting<&S::image_resize_type>, kSetting<&S::image_resize_algorithm>}},
      {kSetting<&S::do_image_threshold>, 0, 1, {kSetting<&S::image_threshold>}},
      {kSetting<&S::file_timestamp>, 1, 2, {kSetting<&S::custom_timestamp>}},
  };
  for (const auto& rule : enabling) {
    for (const int32_t selection : {rule.off, rule.on}) {
      StateOf(states, rule.ruler).selection = selection;
      for (const SettingMember& member : rule.ruled) {
        EXPECT_EQ(enabled(member), selection == rule.on) << RowOf(member).label_key;
        EXPECT_TRUE(shown(member)) << RowOf(member).label_key;
      }
    }
  }

  // Frame kind 1 shows the frame rows; the frame kind box itself stays shown.
  for (const int32_t kind : {0, 1}) {
    StateOf(states, kSetting<&S::do_frame>).selection = kind;
    EXPECT_EQ(shown(kSetting<&S::solid_left>), kind == 1);
    EXPECT_EQ(shown(kSetting<&S::solid_opacity>), kind == 1);
    EXPECT_TRUE(shown(kSetting<&S::do_frame>));
  }
  // Watermark kind 1 shows the text rows, kind 2 the picture rows; the scale rows stay hidden
  // under every kind.
  for (const int32_t kind : {0, 1, 2}) {
    StateOf(states, kSetting<&S::do_watermark>).selection = kind;
    EXPECT_EQ(shown(kSetting<&S::text>), kind == 1) << kind;
    EXPECT_EQ(shown(kSetting<&S::back_opacity>), kind == 1) << kind;
    EXPECT_EQ(shown(kSetting<&S::image>), kind == 2) << kind;
    EXPECT_EQ(shown(kSetting<&S::image_opacity>), kind == 2) << kind;
    EXPECT_FALSE(shown(kSetting<&S::text_scale>)) << kind;
    EXPECT_FALSE(shown(kSetting<&S::image_scale>)) << kind;
  }

  // The jpg sub-page is shown and no other; png has no input sub-page.
  EXPECT_TRUE(shown(kSetting<&S::jpg_quality>));
  EXPECT_TRUE(shown(kSetting<&S::jpg_bpp>));
  EXPECT_FALSE(shown(kSetting<&S::bmp_bpp>));
  EXPECT_FALSE(shown(kSetting<&S::raw_load_as>));
  EXPECT_TRUE(shown(kSetting<&S::output_format>));
  // Another choice of the box shows that format's sub-page instead.
  ControlState& output = StateOf(states, kSetting<&S::output_format>);
  // Visibility follows the selected value, the extension, so a box offering "bmp" at the selection
  // shows the BMP sub-page instead.
  output.values = {"jpg", "bmp"};
  output.selection = 1;
  EXPECT_TRUE(shown(kSetting<&S::bmp_color_table>));
  EXPECT_FALSE(shown(kSetting<&S::jpg_quality>));
}

TEST(PreferencesFormTest, DefaultsResetEverySettingAndCompareThemeAndSize) {
  const Dialog dialog;
  const struct {
    const char* name;
    // Looked up by value, so the selection is the index of this theme in the sorted list.
    std::string theme;    // chosen in the dialog
    int32_t size;         // chosen in the dialog, -1 for no selection
    int32_t stored_size;  // before Defaults
    int32_t request;
  } cases[] = {
      {"both as the defaults", "handdrawn", 2, 4, 0},
      {"another size", "handdrawn", 4, 2, 2},
      {"another theme", "zeta", 2, 2, 1},
      {"both others", "zeta", 0, 2, 1},
      {"no size selected stands for the stored one", "handdrawn", -1, 7, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings = Defaults();
    settings.ui_size = c.stored_size;
    // Non-default values so that the check below shows Defaults reset them.
    settings.jpg_quality = 50;
    settings.text = "Mine";
    std::vector<ControlState> states = FillPreferences(settings, dialog.context);
    ControlState& theme = StateOf(states, kSetting<&S::ui_theme>);
    theme.selection = static_cast<int32_t>(
        std::find(theme.values.begin(), theme.values.end(), c.theme) - theme.values.begin());
    StateOf(states, kSetting<&S::ui_size>).selection = c.size;
    JobState job;
    ResetPreferences(states, settings, job);
    EXPECT_EQ(job.theme_reload_request, c.request);
    const Settings defaults = Defaults();
    for (const SettingInfo& info : SettingsTable()) {
      // A date setting defaults to the current time, so two defaults taken at different moments
      // can differ.
      if (info.kind == ValueKind::kDate) continue;  // the current time
      EXPECT_EQ(ValueText(settings, info), ValueText(defaults, info)) << info.key;
    }
  }
}

TEST(PreferencesFormTest, WatermarkPictureFilterListsTheFamilies) {
  const std::vector<FileFilter> filters = WatermarkImageFilter(LoadLanguageTable());
  // "All Supported Files" joins every family's patterns in family order; each family follows, then
  // "All Files".
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"All Supported Files", "*.png;*.bmp;*.rle;*.dib;*.jpg;*.jpeg;*.jpe;*.jif"},
      {"Portable Network Graphics", "*.png"},
      {"Windows or OS/2 Bitmap", "*.bmp;*.rle;*.dib"},
      {"JPEG File", "*.jpg;*.jpeg;*.jpe;*.jif"},
      {"All Files (*.*)", "*.*"},
  };
  ASSERT_EQ(filters.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(filters[i].description, expected[i].first);
    EXPECT_EQ(filters[i].patterns, expected[i].second);
  }
}

TEST(PreferencesFormTest, ColourDigits) {
  const struct {
    const char* text;
    std::optional<uint32_t> colour;
  } cases[] = {
      {"1A2B3D", 0x1A2B3D},    {"ff8000", 0xFF8000},      {"000000", 0},
      {"12345", std::nullopt}, {"1234567", std::nullopt}, {"12345G", std::nullopt},
      {"", std::nullopt},      {" 12345", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseColourDigits(c.text), c.colour) << c.text;
}

}  // namespace
}  // namespace quill
