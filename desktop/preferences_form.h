// The preferences dialog's controls as plain values: what each row's control shows when the
// dialog opens, how its slider and spin box follow each other, which rows are shown and enabled,
// and what OK and Defaults store. The window (ui/) only copies these values into its controls
// and back; everything the dialog decides is here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/preference_rows.h"
#include "desktop/theme.h"

namespace quill {

class FormatRegistry;
struct JobState;
class LanguageTable;

// What the dialog's choices come from besides the settings.
struct PreferencesContext {
  const ThemeList& themes;
  const FormatRegistry& formats;
  const LanguageTable& language;
};

// The state of one row's control, by its kind:
// - kDropDown, kFixedChoice, kLanguage: `items` (texts) and `selection` (-1 for none).
// - kCheck: `selection` 0 or 1.
// - kNumber: `text` (the field) and `items` with the one unit text, `selection` 0.
// - kNumberWithUnit: `text`, and the unit box as `items` and `selection`.
// - kText, kImageFile, kDateTime: `text` ("yyyy/mm/dd hh:ii" for the date). A kDateTime also
//   keeps in `position` the date it was filled with, so that OK keeps that date's seconds while
//   the text still shows it.
// - kSlider, kOffsetSlider, kGammaSlider: the slider's `position` and the spin box's `text`.
// - kColourButton: `text`, six upper-case hexadecimal digits.
// - kColourList, kFontList, kBitDepth, kTheme, kFormatBox: `items` (texts), `values` (what each
//   item stands for: colour digits, font name, depth, theme name, extension) and `selection`.
//   With no theme to offer, kTheme has one item ("None") and no values.
struct ControlState {
  int32_t selection = -1;
  int32_t position = 0;
  std::string text;
  std::vector<std::string> items;
  std::vector<std::string> values;
  bool operator==(const ControlState&) const = default;
};

// One state per row of PreferenceRows(), filled from the settings. An empty "Fonts" becomes the
// current "Font" in `settings` first.
std::vector<ControlState> FillPreferences(Settings& settings, const PreferencesContext& context);

// The slider of a slider row moved to `position`: the spin box follows.
void MoveSlider(const PreferenceRow& row, ControlState& state, int32_t position);
// The spin box's text changed (typed, or its arrows): read, clamped to the row's range, shown
// again, and the slider follows.
void ChangeSpin(const PreferenceRow& row, ControlState& state, std::string_view text);

// Whether each row (by index in PreferenceRows()) is shown and enabled, by the states of the
// rows that rule it: the chosen input family's and output format's sub-pages, the raw load mode,
// the rotation, resize and threshold checks, the frame type, the watermark type, the file time
// stamp, and the rows never shown.
struct RowVisibility {
  bool shown = true;
  bool enabled = true;
  bool operator==(const RowVisibility&) const = default;
};
std::vector<RowVisibility> RowVisibilities(std::span<const ControlState> states);

// A colour picked with a colour list's "..." button: a new colour is appended to the list (and at
// once to the list setting in `settings`, after a comma); the item of the colour is selected.
void AddListColour(const PreferenceRow& row, ControlState& state, std::string_view digits,
                   Settings& settings, const LanguageTable& language);

// A font confirmed in the font chooser.
struct FontChoice {
  std::string name;
  int32_t size = 0;  // points
  bool bold = false;
  bool italic = false;
  bool underlined_or_struck = false;  // matches no "Font Style" item
};
// The font row, the "Font Size" row and the "Font Style" row take the chosen font; a new name
// (commas removed) is appended to the list and to "Fonts" in `settings` at once.
void ChooseFont(std::span<ControlState> states, const FontChoice& font, Settings& settings);

// OK: every control into its setting (with the cleaning of "Text", "Image" and "Filename Mask"
// and "Do Image Color Correction" derived), and the theme reload request of `job` set when the
// chosen theme or icon size differs from the stored one.
void StorePreferences(std::span<const ControlState> states, Settings& settings, JobState& job,
                      const PreferencesContext& context);

// Defaults after the user agreed: every setting back to its default, and the theme reload request
// set by comparing the theme and icon size chosen in the dialog with the default ones.
void ResetPreferences(std::span<const ControlState> states, Settings& settings, JobState& job);

// The filter of the watermark picture chooser: "All Supported Files" and its patterns, then each
// family, then "All Files (*.*)", as description and pattern pairs.
struct FileFilter {
  std::string description;
  std::string patterns;  // "*.png;*.bmp"
};
std::vector<FileFilter> WatermarkImageFilter(const LanguageTable& language);

// Six hexadecimal digits as a colour (0xRRGGBB); nothing for any other text.
std::optional<uint32_t> ParseColourDigits(std::string_view digits);

}  // namespace quill
