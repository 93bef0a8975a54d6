// The filename placeholders: one table row per placeholder, its name and the function that
// gives its text, in the order of replacement.
#include "engine/placeholders.h"

#include <array>
#include <cstdio>

#include "engine/letter_case.h"
#include "platform/dates.h"
#include "platform/paths.h"
#include "settings/ascii.h"

namespace quill {
namespace {

// Decimal text filled on the left with zeros to `width` characters.
std::string ZeroFilled(int64_t number, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(number));
  return buffer;
}

// Five characters: zeros in front of a shorter number, the leftmost five of a longer one.
std::string FiveCharacters(int32_t number) { return ZeroFilled(number, 5).substr(0, 5); }

// One field of the values' date, filled with zeros to `width` characters.
template <int platform::DateFields::*field, int width>
std::string DatePart(const PlaceholderValues& v) {
  return ZeroFilled(platform::SplitDate(v.date).*field, width);
}

struct Placeholder {
  std::string_view name;  // lower case, with its percent signs
  std::string (*value)(const PlaceholderValues&);
};

// Every placeholder in the order of replacement.
constexpr std::array<Placeholder, 18> kPlaceholderTable = {{
    {"%filename%", [](const PlaceholderValues& v) { return v.file_name; }},
    {"%filename[u]%", [](const PlaceholderValues& v) { return UpperCase(v.file_name); }},
    {"%filename[l]%", [](const PlaceholderValues& v) { return LowerCase(v.file_name); }},
    {"%filename[t]%", [](const PlaceholderValues& v) { return TitleCase(v.file_name); }},
    {"%ext%", [](const PlaceholderValues& v) { return v.extension; }},
    {"%ext[u]%", [](const PlaceholderValues& v) { return UpperCase(v.extension); }},
    {"%ext[t]%", [](const PlaceholderValues& v) { return TitleCase(v.extension); }},
    {"%yyyy%", DatePart<&platform::DateFields::year, 4>},
    {"%mm%", DatePart<&platform::DateFields::month, 2>},
    {"%dd%", DatePart<&platform::DateFields::day, 2>},
    {"%hh%", DatePart<&platform::DateFields::hour, 2>},
    {"%ii%", DatePart<&platform::DateFields::minute, 2>},
    {"%ss%", DatePart<&platform::DateFields::second, 2>},
    {"%bpp%", [](const PlaceholderValues& v) { return std::to_string(v.bit_depth); }},
    {"%width%", [](const PlaceholderValues& v) { return std::to_string(v.width); }},
    {"%height%", [](const PlaceholderValues& v) { return std::to_string(v.height); }},
    {"%rnd%", [](const PlaceholderValues& v) { return FiveCharacters(v.random_number); }},
    {"%n%", [](const PlaceholderValues& v) { return FiveCharacters(v.counter); }},
}};

// The names of the table's rows, in its order.
constexpr std::array<std::string_view, kPlaceholderTable.size()> kPlaceholderNames = [] {
  std::array<std::string_view, kPlaceholderTable.size()> names{};
  for (size_t i = 0; i < names.size(); ++i) names[i] = kPlaceholderTable[i].name;
  return names;
}();

// Position of `needle` in `text` from `from` on, ASCII letters compared without regard to case;
// npos when absent.
size_t FindIgnoringCase(std::string_view text, std::string_view needle, size_t from) {
  if (needle.empty()) return std::string_view::npos;
  const auto matches_at = [&](size_t i) {
    size_t k = 0;
    while (k < needle.size() && AsciiLower(text[i + k]) == AsciiLower(needle[k])) ++k;
    return k == needle.size();
  };
  // A needle that begins with a character without case (every placeholder begins with its
  // percent sign) is looked for only where that character stands, which the library finds fast.
  if (AsciiLower(needle[0]) == AsciiUpper(needle[0])) {
    for (size_t i = text.find(needle[0], from);
         i != std::string_view::npos && i + needle.size() <= text.size();
         i = text.find(needle[0], i + 1)) {
      if (matches_at(i)) return i;
    }
    return std::string_view::npos;
  }
  for (size_t i = from; i + needle.size() <= text.size(); ++i) {
    if (matches_at(i)) return i;
  }
  return std::string_view::npos;
}

}  // namespace

PlaceholderValues PlaceholderValuesFor(const JobState& job, int32_t date) {
  PlaceholderValues values;
  values.file_name = platform::PathStem(job.current_input_path);
  values.extension = job.conversion_type;
  values.date = date;
  values.bit_depth = job.output_bit_depth;
  values.width = job.image_width;
  values.height = job.image_height;
  values.random_number = job.random_number;
  values.counter = job.counter;
  return values;
}

// The clock is read once per name, so that the date and time placeholders of one name always
// belong to the same second, even when the replacement runs across a change of minute or day.
PlaceholderValues PlaceholderValuesFor(const JobState& job) {
  return PlaceholderValuesFor(job, platform::CurrentDate());
}

std::span<const std::string_view> FilenamePlaceholders() { return kPlaceholderNames; }

std::string PlaceholderValue(std::string_view placeholder, const PlaceholderValues& values) {
  for (const Placeholder& row : kPlaceholderTable) {
    if (row.name == placeholder) return row.value(values);
  }
  return {};
}

std::string ReplacePlaceholder(std::string_view text, std::string_view placeholder,
                               std::string_view value) {
  std::string out;
  size_t from = 0;
  for (size_t at = FindIgnoringCase(text, placeholder, 0); at != std::string_view::npos;
       at = FindIgnoringCase(text, placeholder, from)) {
    out.append(text.substr(from, at - from));
    out.append(value);
    from = at + placeholder.size();
  }
  out.append(text.substr(from));
  return out;
}

std::string ExpandPlaceholders(std::string_view text, const PlaceholderValues& values) {
  std::string out(text);
  for (const Placeholder& row : kPlaceholderTable) {
    if (FindIgnoringCase(out, row.name, 0) == std::string_view::npos) continue;
    out = ReplacePlaceholder(out, row.name, row.value(values));
  }
  return out;
}

}  // namespace quill
