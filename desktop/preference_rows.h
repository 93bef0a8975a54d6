// The preferences dialog as data: one row per setting that the dialog edits, saying on which
// section and page it stands, what control edits it and which choices that control offers. The
// dialog builds, fills and stores its controls by looping over these rows, so a setting cannot
// be filled and forgotten by OK, or the other way round.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "settings/settings.h"

namespace quill {

// The sections of the dialog, in the order of its section list.
enum class PreferencesSection : int32_t {
  kGeneral,
  kInterface,
  kInput,
  kOutput,
  kTransform,
  kAdjustment,
  kFrame,
  kWatermark,
  kAdvanced,
};
inline constexpr int32_t kPreferencesSectionCount = 9;

// The section's name: a key of group "Preferences".
std::string_view SectionKey(PreferencesSection section);

enum class ControlKind {
  kDropDown,        // the item index is the stored value (a keyword setting's code)
  kCheck,           // ticked stores 1
  kNumber,          // a digits-only field and a unit box with its one fixed item, never stored
  kNumberWithUnit,  // a digits-only field and a unit drop-down stored in `second`
  kText,            // a plain field
  kImageFile,       // a field and a "..." button that chooses a picture file
  kSlider,          // a slider and a spin box from `minimum` to `maximum`
  kOffsetSlider,    // a slider from 0 to 200 and a spin box from -100 to 100 (slider = value + 100)
  kGammaSlider,     // positions 1 to 999 = the value times 100; the spin shows two decimals
  kColourButton,    // a button with a swatch and a field with six hexadecimal digits
  kColourList,      // a list of named colours from the list setting `second`, and "..."
  kFontList,        // a list of fonts from the list setting `second`, and "..."
  kDateTime,        // a date and time shown as "yyyy/mm/dd hh:ii"
  kBitDepth,        // "Auto" (0) and the output format's allowed bit depths
  kTheme,           // the themes by display name; stores the theme's name
  kLanguage,        // one item, "English"; stores "en"
  kFormatBox,       // the input or output format box at the top of its section
  kFixedChoice,     // a drop-down with one item, always selected, never stored
};

struct PreferenceRow {
  PreferencesSection section;
  // Where on the section the row stands: empty for the section's own page; on the Input and
  // Output sections the family or extension of its sub-page ("raw", "jpg"); on the Frame section
  // "solid" for the area shown only with a solid frame; on the Watermark section "text" or
  // "image" for the two pages.
  std::string_view page;
  std::string_view label_key;  // group "Preferences"
  ControlKind kind;
  std::optional<SettingMember> setting;  // none for a row that stores nothing
  // The unit of a kNumberWithUnit, the list of a kColourList or a kFontList.
  std::optional<SettingMember> second;
  std::span<const std::string_view> choices;  // item texts of a drop-down: keys of "Preferences"
  std::string_view unit_key;                  // the fixed unit of a kNumber
  int32_t minimum = 0;                        // range of a kSlider
  int32_t maximum = 0;
  bool hidden = false;  // never shown ("Scale", while only "Fixed" sizes exist)
};

// Every row, section by section, in the order the dialog shows them.
std::span<const PreferenceRow> PreferenceRows();

// The row that edits `setting`; null when the dialog does not edit it.
const PreferenceRow* FindPreferenceRow(const SettingMember& setting);

}  // namespace quill
