// The preferences dialog's logic: its controls filled from the settings, sliders and spin boxes
// following each other, the rows shown and enabled, and the controls stored on OK or Defaults.
// Filling and storing loop over the dialog's rows and switch on the control kind, so every row
// goes through the same code whatever setting it edits.
#include "desktop/preferences_form.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "desktop/colour_names.h"
#include "engine/format_registry.h"
#include "i18n/language_table.h"
#include "platform/dates.h"
#include "settings/ascii.h"
#include "settings/job_state.h"
#include "settings/product.h"
#include "settings/value_rules.h"

namespace quill {
namespace {

using K = ControlKind;
using P = PreferencesSection;
using S = Settings;

constexpr std::string_view kGroup = "Preferences";

// The one language the program has, and the code stored for it.
constexpr std::string_view kLanguageName = "English";
constexpr std::string_view kLanguageCode = "en";

// The spin box of brightness and contrast runs from -100 to 100, its slider from 0 to 200.
constexpr int32_t kOffset = 100;
// Gamma positions are the gamma times 100.
constexpr int32_t kGammaMinimum = 1;
constexpr int32_t kGammaMaximum = 999;
constexpr int32_t kGammaOne = 100;

std::string PreferencesText(const LanguageTable& language, std::string_view key) {
  return LookupText(language, kGroup, key);
}

std::vector<std::string> ChoiceTexts(std::span<const std::string_view> keys,
                                     const LanguageTable& language) {
  std::vector<std::string> texts;
  for (std::string_view key : keys) texts.push_back(PreferencesText(language, key));
  return texts;
}

const SettingInfo* InfoOf(const std::optional<SettingMember>& member) {
  return member ? FindSetting(*member) : nullptr;
}

// The index in PreferenceRows() of the row that edits `member`.
std::optional<size_t> RowIndex(const SettingMember& member) {
  const PreferenceRow* row = FindPreferenceRow(member);
  if (row == nullptr) return std::nullopt;
  return static_cast<size_t>(row - PreferenceRows().data());
}

bool HasSelection(const ControlState& state, size_t count) {
  return state.selection >= 0 && static_cast<size_t>(state.selection) < count;
}

// The integer a field's text reads: blanks skipped, an optional sign, then digits up to the
// first other character; no digits read as 0. Long numbers are held at a bound far beyond any
// setting's width instead of wrapping around.
int64_t ReadFieldInteger(std::string_view text) {
  constexpr int64_t kBound = 1'000'000'000'000;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = std::min(value * 10 + (text[i] - '0'), kBound);
  }
  return negative ? -value : value;
}

// A number typed into a field, held to what the setting's width can store: 4294967297 in a
// 32-bit field stores the largest 32-bit number, not 1.
int64_t FitToSetting(int64_t value, const SettingInfo& info) {
  if (info.type() == SettingType::kInt8) {
    return std::clamp<int64_t>(value, std::numeric_limits<int8_t>::min(),
                               std::numeric_limits<int8_t>::max());
  }
  return std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                             std::numeric_limits<int32_t>::max());
}

// The range of a slider row's spin box, and the slider position of a spin value.
struct SpinRange {
  int32_t minimum;
  int32_t maximum;
};
SpinRange SpinRangeOf(const PreferenceRow& row) {
  switch (row.kind) {
    case K::kOffsetSlider:
      return {-kOffset, kOffset};
    case K::kGammaSlider:
      return {kGammaMinimum, kGammaMaximum};
    default:
      return {row.minimum, row.maximum};
  }
}
int32_t SliderPosition(const PreferenceRow& row, int32_t spin_value) {
  return row.kind == K::kOffsetSlider ? spin_value + kOffset : spin_value;
}
int32_t ClampToSpin(const PreferenceRow& row, int64_t value) {
  const SpinRange range = SpinRangeOf(row);
  return static_cast<int32_t>(std::clamp<int64_t>(value, range.minimum, range.maximum));
}

// A gamma position shown with two decimals: 250 is "2.50".
std::string GammaText(int32_t position) {
  char text[16];
  std::snprintf(text, sizeof text, "%d.%02d", position / 100, position % 100);
  return text;
}

// The position of a gamma: times 100, rounded, held to the slider's range. A gamma that is not
// a number shows as 1.00, the gamma that changes nothing.
int32_t GammaPosition(double gamma) {
  if (std::isnan(gamma)) return kGammaOne;
  const double position =
      std::clamp(std::round(gamma * 100.0), double{kGammaMinimum}, double{kGammaMaximum});
  return static_cast<int32_t>(position);
}

// Tabs and line breaks removed and blanks stripped from both ends, so that a text typed over
// several lines is stored as one.
std::string CleanLine(std::string_view text) {
  std::string line;
  for (char c : text) {
    if (c != '\t' && c != '\r' && c != '\n') line += c;
  }
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

// The entries of a comma-separated list, each without blanks at its ends; empty entries (as
// between two commas) are left out.
std::vector<std::string> ListEntries(std::string_view list) {
  std::vector<std::string> entries;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view entry = list.substr(start, end - start);
    while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
    while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
    if (!entry.empty()) entries.emplace_back(entry);
    start = end + 1;
  }
  return entries;
}

// `entry` appended to a comma-separated list.
void AppendToList(std::string& list, std::string_view entry) {
  if (!list.empty()) list += ',';
  list += entry;
}

// A colour's six digits in upper case; black for any text that is not six hexadecimal digits.
std::string ColourDigitsOrBlack(std::string_view text) {
  return ParseColourDigits(text) ? AsciiUpper(text) : std::string("000000");
}

std::string DateText(int32_t date) {
  const platform::DateFields f = platform::SplitDate(date);
  char text[64];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", f.year, f.month, f.day, f.hour,
                f.minute);
  return text;
}

// Reads a run of 1 to `most` digits at `at`.
std::optional<int> ReadDigits(std::string_view text, size_t& at, size_t fewest, size_t most) {
  int value = 0;
  size_t count = 0;
  while (at < text.size() && count < most && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + (text[at++] - '0');
    ++count;
  }
  if (count < fewest) return std::nullopt;
  return value;
}

bool ReadChar(std::string_view text, size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

// The date a "yyyy/mm/dd hh:ii" text stands for; nothing when the text reads as no date of the
// calendar or lies outside the dates the setting can hold. A text that still shows `shown`
// gives `shown` itself, so that the seconds the field does not show are kept.
std::optional<int32_t> ReadDateText(std::string_view text, int32_t shown) {
  text = TrimBlanksAndTabs(text);
  size_t at = 0;
  const auto year = ReadDigits(text, at, 4, 4);
  if (!year || !ReadChar(text, at, '/')) return std::nullopt;
  const auto month = ReadDigits(text, at, 1, 2);
  if (!month || !ReadChar(text, at, '/')) return std::nullopt;
  const auto day = ReadDigits(text, at, 1, 2);
  if (!day || !ReadChar(text, at, ' ')) return std::nullopt;
  while (ReadChar(text, at, ' ')) {
  }
  const auto hour = ReadDigits(text, at, 1, 2);
  if (!hour || !ReadChar(text, at, ':')) return std::nullopt;
  const auto minute = ReadDigits(text, at, 1, 2);
  if (!minute || at != text.size()) return std::nullopt;
  const platform::DateFields f = {*year, *month, *day, *hour, *minute, 0};

  platform::DateFields old = platform::SplitDate(shown);
  old.second = 0;
  if (old == f) return shown;
  if (f.month < 1 || f.month > 12 || f.day < 1 || f.hour > 23 || f.minute > 59) {
    return std::nullopt;
  }
  // A day the month does not have, or a date beyond the 32-bit range, comes back changed.
  const int32_t date = platform::JoinDate(f);
  if (platform::SplitDate(date) != f) return std::nullopt;
  return date;
}

std::vector<std::string_view> FormatList(PreferencesSection section) {
  const std::vector<std::string>& list =
      section == P::kInput ? EnabledInputFormats() : EnabledOutputFormats();
  return {list.begin(), list.end()};
}

// The themes the dialog offers: those with a display name, by name without regard to case.
std::vector<const ThemeListEntry*> OfferedThemes(const ThemeList& themes) {
  std::vector<const ThemeListEntry*> offered;
  for (const ThemeListEntry& theme : themes) {
    if (!theme.display_name.empty()) offered.push_back(&theme);
  }
  std::stable_sort(offered.begin(), offered.end(), [](const auto* a, const auto* b) {
    const std::string la = AsciiLower(a->name);
    const std::string lb = AsciiLower(b->name);
    return la != lb ? la < lb : a->name < b->name;
  });
  return offered;
}

// Selects the first item whose value equals `value`, else the first item (none when empty).
void SelectValue(ControlState& state, std::string_view value, bool ignore_case) {
  for (size_t i = 0; i < state.values.size(); ++i) {
    if (ignore_case ? EqualsIgnoringAsciiCase(state.values[i], value) : state.values[i] == value) {
      state.selection = static_cast<int32_t>(i);
      return;
    }
  }
  state.selection = state.values.empty() ? -1 : 0;
}

ControlState FillRow(const PreferenceRow& row, const Settings& settings,
                     const PreferencesContext& context) {
  const LanguageTable& language = context.language;
  const SettingInfo* info = InfoOf(row.setting);
  ControlState state;
  switch (row.kind) {
    case K::kDropDown:
    case K::kFixedChoice:
      state.items = ChoiceTexts(row.choices, language);
      if (row.kind == K::kFixedChoice) {
        state.selection = 0;
      } else if (info != nullptr) {
        const int64_t code = GetNumber(settings, *info);
        // A stored value outside the items selects none.
        if (code >= 0 && code < static_cast<int64_t>(state.items.size())) {
          state.selection = static_cast<int32_t>(code);
        }
      }
      break;
    case K::kCheck:
      if (info != nullptr) state.selection = GetNumber(settings, *info) != 0 ? 1 : 0;
      break;
    case K::kNumber:
      if (info != nullptr) state.text = std::to_string(GetNumber(settings, *info));
      state.items = {PreferencesText(language, row.unit_key)};
      state.selection = 0;
      break;
    case K::kNumberWithUnit:
      if (info != nullptr) state.text = std::to_string(GetNumber(settings, *info));
      state.items = ChoiceTexts(row.choices, language);
      if (const SettingInfo* unit = InfoOf(row.second)) {
        const int64_t code = GetNumber(settings, *unit);
        if (code >= 0 && code < static_cast<int64_t>(state.items.size())) {
          state.selection = static_cast<int32_t>(code);
        }
      }
      break;
    case K::kText:
    case K::kImageFile:
      if (info != nullptr) state.text = GetText(settings, *info);
      break;
    case K::kSlider:
    case K::kOffsetSlider:
      if (info != nullptr) {
        const int32_t value = ClampToSpin(row, GetNumber(settings, *info));
        state.text = std::to_string(value);
        state.position = SliderPosition(row, value);
      }
      break;
    case K::kGammaSlider:
      state.position = GammaPosition(info != nullptr ? GetDecimal(settings, *info) : 1.0);
      state.text = GammaText(state.position);
      break;
    case K::kColourButton:
      if (info != nullptr) state.text = ColourDigitsOrBlack(GetText(settings, *info));
      break;
    case K::kColourList:
      if (const SettingInfo* list = InfoOf(row.second)) {
        for (const std::string& entry : ListEntries(GetText(settings, *list))) {
          // An entry that is no colour would only show as a black item named after its text.
          if (!ParseColourDigits(entry)) continue;
          state.values.push_back(AsciiUpper(entry));
          state.items.push_back(ColourName(entry, language));
        }
      }
      SelectValue(state, info != nullptr ? GetText(settings, *info) : "", true);
      break;
    case K::kFontList:
      if (const SettingInfo* list = InfoOf(row.second)) {
        state.values = ListEntries(GetText(settings, *list));
        state.items = state.values;
      }
      SelectValue(state, info != nullptr ? GetText(settings, *info) : "", false);
      break;
    case K::kDateTime:
      if (info != nullptr) {
        state.position = static_cast<int32_t>(GetNumber(settings, *info));
        state.text = DateText(state.position);
      }
      break;
    case K::kBitDepth: {
      state.items = {PreferencesText(language, "Auto")};
      state.values = {"0"};
      for (int depth : context.formats.AllowedDepths(row.page)) {
        state.items.push_back(std::to_string(depth));
        state.values.push_back(std::to_string(depth));
      }
      const std::string stored = info != nullptr ? std::to_string(GetNumber(settings, *info)) : "";
      const auto found = std::find(state.values.begin(), state.values.end(), stored);
      if (found != state.values.end()) {
        state.selection = static_cast<int32_t>(found - state.values.begin());
      }
      break;
    }
    case K::kTheme: {
      const std::vector<const ThemeListEntry*> offered = OfferedThemes(context.themes);
      if (offered.empty()) {
        // One item that stands for no theme: it has no value, and OK leaves "UI Theme" alone.
        state.items = {PreferencesText(language, "None")};
        state.selection = 0;
        break;
      }
      for (const ThemeListEntry* theme : offered) {
        state.items.push_back(theme->display_name);
        state.values.push_back(theme->name);
      }
      SelectValue(state, info != nullptr ? GetText(settings, *info) : "", false);
      break;
    }
    case K::kLanguage:
      state.items = {std::string(kLanguageName)};
      state.values = {std::string(kLanguageCode)};
      state.selection = 0;
      break;
    case K::kFormatBox:
      for (std::string_view extension : FormatList(row.section)) {
        state.items.push_back(AsciiUpper(extension));
        state.values.emplace_back(extension);
      }
      SelectValue(state, info != nullptr ? GetText(settings, *info) : "", true);
      break;
  }
  return state;
}

void StoreRow(const PreferenceRow& row, const ControlState& state, Settings& settings) {
  const SettingInfo* info = InfoOf(row.setting);
  if (info == nullptr) return;  // a row that stores nothing
  const bool has_value = HasSelection(state, state.values.size());
  switch (row.kind) {
    case K::kDropDown:
      // A drop-down without a selection showed a stored value that none of its items stands
      // for ("UI Size" 7); OK keeps that value rather than storing -1.
      if (HasSelection(state, state.items.size())) SetNumber(settings, *info, state.selection);
      break;
    case K::kFixedChoice:
      break;
    case K::kCheck:
      SetNumber(settings, *info, state.selection > 0 ? 1 : 0);
      break;
    case K::kNumber:
      SetNumber(settings, *info, FitToSetting(ReadFieldInteger(state.text), *info));
      break;
    case K::kNumberWithUnit:
      SetNumber(settings, *info, FitToSetting(ReadFieldInteger(state.text), *info));
      // The unit keeps its stored value without a selection, as a drop-down does.
      if (const SettingInfo* unit = InfoOf(row.second);
          unit != nullptr && HasSelection(state, state.items.size())) {
        SetNumber(settings, *unit, state.selection);
      }
      break;
    case K::kText:
    case K::kImageFile:
      SetText(settings, *info, CleanLine(state.text));
      break;
    case K::kSlider:
    case K::kOffsetSlider:
      SetNumber(settings, *info, ClampToSpin(row, ReadFieldInteger(state.text)));
      break;
    case K::kGammaSlider:
      SetDecimal(settings, *info, std::clamp(state.position, kGammaMinimum, kGammaMaximum) / 100.0);
      break;
    case K::kColourButton:
      SetText(settings, *info, ColourDigitsOrBlack(state.text));
      break;
    case K::kColourList:
      // An empty list selects nothing; the colour then stays as stored.
      if (has_value) SetText(settings, *info, ColourDigitsOrBlack(state.values[state.selection]));
      break;
    case K::kFontList:
    case K::kTheme:
    case K::kFormatBox:
      if (has_value) SetText(settings, *info, state.values[state.selection]);
      break;
    case K::kBitDepth:
      // A stored depth the format does not allow selected nothing: it becomes "Auto".
      SetNumber(settings, *info, has_value ? ReadFieldInteger(state.values[state.selection]) : 0);
      break;
    case K::kLanguage:
      SetText(settings, *info, std::string(kLanguageCode));
      break;
    case K::kDateTime:
      if (const auto date = ReadDateText(state.text, state.position)) {
        SetNumber(settings, *info, *date);
      }
      break;
  }
}

const ControlState* StateOf(std::span<const ControlState> states, const SettingMember& member) {
  const std::optional<size_t> index = RowIndex(member);
  return index && *index < states.size() ? &states[*index] : nullptr;
}

// The icon size and theme chosen in the dialog; a box without a selection stands for the value
// stored in `settings`.
int32_t ChosenIconSize(std::span<const ControlState> states, const Settings& settings) {
  const ControlState* state = StateOf(states, kSetting<&S::ui_size>);
  return state != nullptr && HasSelection(*state, state->items.size()) ? state->selection
                                                                       : settings.ui_size;
}
std::string ChosenTheme(std::span<const ControlState> states, const Settings& settings) {
  const ControlState* state = StateOf(states, kSetting<&S::ui_theme>);
  return state != nullptr && HasSelection(*state, state->values.size())
             ? state->values[state->selection]
             : settings.ui_theme;
}

// A different icon size reloads the toolbar pictures (2); a different theme reloads every
// picture (1), which covers the toolbar as well.
void RequestThemeReload(int32_t size, const std::string& theme, const Settings& settings,
                        JobState& job) {
  if (size != settings.ui_size) job.theme_reload_request = 2;
  if (theme != settings.ui_theme) job.theme_reload_request = 1;
}

// Rows enabled only while the row of `ruler` selects one of `selections`.
struct EnableRule {
  SettingMember ruler;
  std::span<const int32_t> selections;
  std::span<const SettingMember> ruled;
};

constexpr int32_t kTicked[] = {1};
constexpr int32_t kRawSizeModes[] = {CodeNumber(RawLoadAs::k8), CodeNumber(RawLoadAs::k16)};
constexpr int32_t kRawToneModes[] = {CodeNumber(RawLoadAs::k48Hs), CodeNumber(RawLoadAs::k48)};
constexpr int32_t kCustomTimestamp[] = {CodeNumber(FileTimestamp::kCustom)};
constexpr SettingMember kRawSizeRows[] = {
    kSetting<&S::raw_header_size>, kSetting<&S::raw_image_width>, kSetting<&S::raw_image_height>};
constexpr SettingMember kRawToneRows[] = {kSetting<&S::raw_tone_mapping>};
constexpr SettingMember kRotationRows[] = {kSetting<&S::image_rotation_type>,
                                           kSetting<&S::transform_image_rotation>,
                                           kSetting<&S::image_rotation_back_color>};
constexpr SettingMember kResizeRows[] = {
    kSetting<&S::image_width>, kSetting<&S::image_height>, kSetting<&S::keep_aspect_ratio>,
    kSetting<&S::image_resize_type>, kSetting<&S::image_resize_algorithm>};
constexpr SettingMember kThresholdRows[] = {kSetting<&S::image_threshold>};
constexpr SettingMember kTimestampRows[] = {kSetting<&S::custom_timestamp>};

constexpr EnableRule kEnableRules[] = {
    {kSetting<&S::raw_load_as>, kRawSizeModes, kRawSizeRows},
    {kSetting<&S::raw_load_as>, kRawToneModes, kRawToneRows},
    {kSetting<&S::do_image_rotation>, kTicked, kRotationRows},
    {kSetting<&S::do_image_resize>, kTicked, kResizeRows},
    {kSetting<&S::do_image_threshold>, kTicked, kThresholdRows},
    {kSetting<&S::file_timestamp>, kCustomTimestamp, kTimestampRows},
};

// The rows of a page of a section shown only while the row of `ruler` selects `selection`.
struct PageRule {
  PreferencesSection section;
  std::string_view page;
  SettingMember ruler;
  int32_t selection;
};

constexpr PageRule kPageRules[] = {
    {P::kFrame, "solid", kSetting<&S::do_frame>, CodeNumber(FrameKind::kSolid)},
    {P::kWatermark, "text", kSetting<&S::do_watermark>, CodeNumber(WatermarkKind::kText)},
    {P::kWatermark, "image", kSetting<&S::do_watermark>, CodeNumber(WatermarkKind::kImage)},
};

// A "Scale" row is shown only while its "Size" box selects its second item; with "Fixed" alone
// it never does.
struct ShowRule {
  SettingMember ruler;
  int32_t selection;
  SettingMember ruled;
};

constexpr ShowRule kShowRules[] = {
    {kSetting<&S::text_size>, 1, kSetting<&S::text_scale>},
    {kSetting<&S::image_size>, 1, kSetting<&S::image_scale>},
};

int32_t Selection(std::span<const ControlState> states, const SettingMember& member) {
  const ControlState* state = StateOf(states, member);
  return state != nullptr ? state->selection : -1;
}

// Whether the page a row stands on is shown: the sub-page of the chosen input family or output
// format, the area of a solid frame, the page of the watermark kind.
bool PageShown(const PreferenceRow& row, std::span<const ControlState> states) {
  if (row.page.empty()) return true;
  if (row.section == P::kInput || row.section == P::kOutput) {
    const auto rows = PreferenceRows();
    for (size_t i = 0; i < rows.size() && i < states.size(); ++i) {
      if (rows[i].kind != K::kFormatBox || rows[i].section != row.section) continue;
      const ControlState& box = states[i];
      return HasSelection(box, box.values.size()) && box.values[box.selection] == row.page;
    }
    return false;
  }
  for (const PageRule& rule : kPageRules) {
    if (rule.section == row.section && rule.page == row.page) {
      return Selection(states, rule.ruler) == rule.selection;
    }
  }
  return true;
}

}  // namespace

std::optional<uint32_t> ParseColourDigits(std::string_view digits) {
  if (digits.size() != 6) return std::nullopt;
  uint32_t colour = 0;
  for (char c : digits) {
    int value;
    if (c >= '0' && c <= '9') {
      value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      value = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    colour = colour << 4 | static_cast<uint32_t>(value);
  }
  return colour;
}

std::vector<ControlState> FillPreferences(Settings& settings, const PreferencesContext& context) {
  // A font list without any name offers the current font.
  if (ListEntries(settings.fonts).empty()) settings.fonts = settings.font;
  std::vector<ControlState> states;
  for (const PreferenceRow& row : PreferenceRows()) {
    states.push_back(FillRow(row, settings, context));
  }
  return states;
}

void MoveSlider(const PreferenceRow& row, ControlState& state, int32_t position) {
  switch (row.kind) {
    case K::kSlider:
      state.position = ClampToSpin(row, position);
      state.text = std::to_string(state.position);
      break;
    case K::kOffsetSlider:
      state.position = std::clamp(position, 0, 2 * kOffset);
      state.text = std::to_string(state.position - kOffset);
      break;
    case K::kGammaSlider:
      state.position = std::clamp(position, kGammaMinimum, kGammaMaximum);
      state.text = GammaText(state.position);
      break;
    default:
      break;
  }
}

void ChangeSpin(const PreferenceRow& row, ControlState& state, std::string_view text) {
  switch (row.kind) {
    case K::kSlider:
    case K::kOffsetSlider: {
      const int32_t value = ClampToSpin(row, ReadFieldInteger(text));
      state.text = std::to_string(value);
      state.position = SliderPosition(row, value);
      break;
    }
    case K::kGammaSlider: {
      // Read as a real number; what is no number counts as 0 and so becomes the smallest gamma.
      double gamma = ReadConfigurationDecimal(text);
      if (std::isnan(gamma)) gamma = 0;
      const double position =
          std::clamp(std::round(gamma * 100.0), double{kGammaMinimum}, double{kGammaMaximum});
      state.position = static_cast<int32_t>(position);
      state.text = GammaText(state.position);
      break;
    }
    default:
      break;
  }
}

std::vector<RowVisibility> RowVisibilities(std::span<const ControlState> states) {
  const auto rows = PreferenceRows();
  std::vector<RowVisibility> result(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    result[i].shown = !rows[i].hidden && PageShown(rows[i], states);
  }
  for (const EnableRule& rule : kEnableRules) {
    const int32_t chosen = Selection(states, rule.ruler);
    const bool enabled =
        std::find(rule.selections.begin(), rule.selections.end(), chosen) != rule.selections.end();
    for (const SettingMember& member : rule.ruled) {
      if (const auto index = RowIndex(member)) result[*index].enabled = enabled;
    }
  }
  for (const ShowRule& rule : kShowRules) {
    if (const auto index = RowIndex(rule.ruled)) {
      result[*index].shown =
          result[*index].shown && Selection(states, rule.ruler) == rule.selection;
    }
  }
  return result;
}

void AddListColour(const PreferenceRow& row, ControlState& state, std::string_view digits,
                   Settings& settings, const LanguageTable& language) {
  if (!ParseColourDigits(digits)) return;
  const std::string colour = AsciiUpper(digits);
  auto found = std::find(state.values.begin(), state.values.end(), colour);
  if (found == state.values.end()) {
    state.values.push_back(colour);
    state.items.push_back(ColourName(colour, language));
    found = state.values.end() - 1;
  }
  state.selection = static_cast<int32_t>(found - state.values.begin());
  // The list setting takes the colour at once, whether or not the dialog is confirmed.
  if (const SettingInfo* list = InfoOf(row.second)) {
    std::string entries = GetText(settings, *list);
    const std::vector<std::string> known = ListEntries(entries);
    const bool listed = std::any_of(known.begin(), known.end(), [&](const std::string& entry) {
      return EqualsIgnoringAsciiCase(entry, colour);
    });
    if (!listed) {
      AppendToList(entries, colour);
      SetText(settings, *list, entries);
    }
  }
}

void ChooseFont(std::span<ControlState> states, const FontChoice& font, Settings& settings) {
  std::string name;
  for (char c : font.name) {
    if (c != ',') name += c;
  }
  name = CleanLine(name);
  const auto at = [&](const SettingMember& member) -> ControlState* {
    const std::optional<size_t> index = RowIndex(member);
    return index && *index < states.size() ? &states[*index] : nullptr;
  };
  if (ControlState* list = at(kSetting<&S::font>); list != nullptr && !name.empty()) {
    auto found = std::find(list->values.begin(), list->values.end(), name);
    if (found == list->values.end()) {
      list->values.push_back(name);
      list->items.push_back(name);
      found = list->values.end() - 1;
    }
    list->selection = static_cast<int32_t>(found - list->values.begin());
    // "Fonts" takes a new name at once, whether or not the dialog is confirmed.
    const std::vector<std::string> known = ListEntries(settings.fonts);
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      AppendToList(settings.fonts, name);
    }
  }
  if (ControlState* size = at(kSetting<&S::font_size>)) size->text = std::to_string(font.size);
  if (ControlState* style = at(kSetting<&S::font_style>); style != nullptr) {
    if (!font.underlined_or_struck) {
      style->selection =
          CodeNumber(font.bold ? (font.italic ? FontStyle::kBoldItalic : FontStyle::kBold)
                               : (font.italic ? FontStyle::kItalic : FontStyle::kRegular));
    }
  }
}

void StorePreferences(std::span<const ControlState> states, Settings& settings, JobState& job,
                      const PreferencesContext& /*context*/) {
  // The request compares the chosen theme and size with those stored before OK stores them.
  RequestThemeReload(ChosenIconSize(states, settings), ChosenTheme(states, settings), settings,
                     job);
  const auto rows = PreferenceRows();
  for (size_t i = 0; i < rows.size() && i < states.size(); ++i) {
    StoreRow(rows[i], states[i], settings);
  }
  settings.do_image_color_correction = settings.image_brightness != 0 ||
                                       settings.image_contrast != 0 ||
                                       settings.image_gamma != 1.0f || settings.image_invert != 0;
}

void ResetPreferences(std::span<const ControlState> states, Settings& settings, JobState& job) {
  const int32_t size = ChosenIconSize(states, settings);
  const std::string theme = ChosenTheme(states, settings);
  ResetSettings(settings, DefaultsFlavour::kDesktop);
  RequestThemeReload(size, theme, settings, job);
}

std::vector<FileFilter> WatermarkImageFilter(const LanguageTable& language) {
  // The picture files a watermark can be made of, as the input families of the registry
  // describe them.
  constexpr std::string_view kFamilies[] = {"png", "bmp", "jpg"};
  const FormatRegistry registry;
  std::vector<FileFilter> filters = {{LookupText(language, "Dialog", "All Supported Files"), ""}};
  for (std::string_view family : kFamilies) {
    FileFilter filter;
    for (const InputFormat& format : registry.inputs()) {
      if (format.group != family) continue;
      if (filter.description.empty()) filter.description = format.description;
      if (!filter.patterns.empty()) filter.patterns += ';';
      filter.patterns += "*." + format.extension;
    }
    if (!filters.front().patterns.empty()) filters.front().patterns += ';';
    filters.front().patterns += filter.patterns;
    filters.push_back(std::move(filter));
  }
  filters.push_back({LookupText(language, "Dialog", "All Files") + " (*.*)", "*.*"});
  return filters;
}

}  // namespace quill
