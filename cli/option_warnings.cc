// Finding the name meant, and the warning lines.
#include "cli/option_warnings.h"

#include <algorithm>
#include <vector>

#include "settings/ascii.h"
#include "settings/vocabulary.h"

namespace quill {
namespace {

constexpr char kWarningPrefix[] = "Warning: ";

// What a name is compared by: upper case, without leading "-" and without any "=" part.
std::string Core(std::string_view name) {
  while (!name.empty() && name.front() == '-') name.remove_prefix(1);
  return AsciiUpper(name.substr(0, name.find('=')));
}

// Edits from one text to the other: insertions, deletions, replacements and swaps of two
// neighbours (the optimal string alignment distance).
size_t EditDistance(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  const size_t m = b.size();
  std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1));
  for (size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (size_t i = 1; i <= n; ++i) {
    for (size_t j = 1; j <= m; ++j) {
      const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[n][m];
}

size_t AllowedEdits(size_t length) {
  if (length <= 2) return 0;
  if (length <= 5) return 1;
  if (length <= 10) return 2;
  return 3;
}

// The one candidate that `accepts`, or nothing when none or several do.
template <typename Accepts>
std::optional<std::string> OnlyOne(std::span<const std::string> candidates, Accepts accepts) {
  std::optional<std::string> found;
  for (const std::string& candidate : candidates) {
    if (!accepts(Core(candidate))) continue;
    if (found && Core(*found) != Core(candidate)) return std::nullopt;
    if (!found) found = candidate;
  }
  return found;
}

// " (did you mean X?)", or nothing without a suggestion.
std::string MeantText(const OptionWarning& warning) {
  return warning.suggestion.empty() ? "" : " (did you mean " + warning.suggestion + "?)";
}

// " in profile FILE", or nothing on the command line.
std::string ProfileText(const OptionWarning& warning) {
  return warning.profile.empty() ? "" : " in profile " + warning.profile;
}

}  // namespace

std::string ClosestName(std::string_view typed, std::span<const std::string> candidates) {
  const std::string core = Core(typed);
  if (core.empty()) return {};
  if (auto same = OnlyOne(candidates, [&](const std::string& c) { return c == core; })) {
    return *same;
  }
  if (core.size() >= 4) {
    auto part = OnlyOne(candidates, [&](const std::string& c) {
      return c.starts_with(core) || c.ends_with("-" + core);
    });
    if (part) return *part;
  }
  const size_t allowed = AllowedEdits(core.size());
  size_t best = allowed + 1;
  std::vector<std::string> closest;
  for (const std::string& candidate : candidates) {
    const std::string other = Core(candidate);
    // Lengths further apart than the edits allowed need more edits than that; so a long
    // parameter costs no long comparisons.
    const size_t apart =
        core.size() > other.size() ? core.size() - other.size() : other.size() - core.size();
    if (apart > allowed) continue;
    const size_t distance = EditDistance(core, other);
    if (distance < best) {
      best = distance;
      closest.clear();
    }
    if (distance == best && std::none_of(closest.begin(), closest.end(),
                                         [&](const std::string& c) { return Core(c) == other; })) {
      closest.push_back(candidate);
    }
  }
  return closest.size() == 1 ? closest.front() : std::string();
}

OptionWarning UnknownParameterWarning(std::string_view parameter,
                                      std::span<const std::string> candidates) {
  std::string_view written = parameter;
  while (!written.empty() && written.front() == ' ') written.remove_prefix(1);
  while (!written.empty() && written.back() == ' ') written.remove_suffix(1);
  OptionWarning warning;
  if (written.starts_with("-")) {
    warning.kind = OptionWarning::Kind::kUnknownOption;
    // A long option is named up to its "="; a short one is the whole parameter.
    warning.name = written.starts_with("--") ? written.substr(0, written.find('=')) : written;
  } else {
    warning.kind = OptionWarning::Kind::kNotAnOption;
    warning.name = written;
  }
  warning.suggestion = ClosestName(warning.name, candidates);
  return warning;
}

OptionWarning FirstOnlyWarning(std::string_view parameter) {
  OptionWarning warning;
  warning.kind = OptionWarning::Kind::kFirstOnly;
  warning.name = parameter.substr(0, parameter.find('='));
  return warning;
}

std::optional<OptionWarning> KeywordWarning(const SettingInfo& row, std::string_view name,
                                            std::string_view value, std::string_view profile) {
  if (row.option_form != OptionForm::kKeyword || !row.vocabulary) return std::nullopt;
  std::string_view word = value;
  while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
  while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
  // Any word of the vocabulary is taken, also one that another format's list holds.
  const std::string upper = AsciiUpper(word);
  for (const Keyword& keyword : VocabularyKeywords(*row.vocabulary)) {
    if (keyword.word == upper) return std::nullopt;
  }
  OptionWarning warning;
  warning.kind = OptionWarning::Kind::kUnknownKeyword;
  warning.name = name;
  warning.value = word;
  warning.profile = profile;
  warning.stored = CodeToKeyword(*row.vocabulary, 0, row.format);
  // The words meant are those of the setting itself (a format's own compressions).
  std::vector<std::string> words;
  for (const Keyword& keyword : row.keywords) words.emplace_back(keyword.word);
  warning.suggestion = ClosestName(word, words);
  return warning;
}

OptionWarning UnknownProfileKeyWarning(std::string_view key, std::string_view profile) {
  std::vector<std::string> names;
  for (const SettingInfo& row : SettingsTable()) {
    if (row.has_option()) names.emplace_back(row.profile_name());
  }
  OptionWarning warning;
  warning.kind = OptionWarning::Kind::kUnknownProfileKey;
  warning.name = key;
  warning.profile = profile;
  warning.suggestion = ClosestName(key, names);
  return warning;
}

std::string WarningText(const OptionWarning& warning) {
  std::string text = kWarningPrefix;
  switch (warning.kind) {
    case OptionWarning::Kind::kUnknownOption:
      text += "unknown option " + warning.name + " ignored";
      break;
    case OptionWarning::Kind::kNotAnOption:
      text += "\"" + warning.name + "\" is no option and is ignored";
      break;
    case OptionWarning::Kind::kFirstOnly:
      text += warning.name + " counts only as the first parameter and is ignored here";
      break;
    case OptionWarning::Kind::kUnknownKeyword:
      text += warning.name + "=" + warning.value + ProfileText(warning) + " names no keyword, " +
              (warning.stored.empty() ? std::string("0") : warning.stored) + " is used";
      break;
    case OptionWarning::Kind::kUnknownProfileKey:
      text += "unknown key " + warning.name + ProfileText(warning) + " ignored";
      break;
  }
  return text + MeantText(warning);
}

}  // namespace quill
