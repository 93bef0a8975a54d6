// Warnings about what the console was given but cannot use as written: parameters and profile
// keys that name no option, and keyword values that name no keyword (which store code 0). Each
// becomes one line on standard error that names what was written and, where one is close, the
// option or keyword most likely meant. They change nothing of the run.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/settings.h"

namespace quill {

struct OptionWarning {
  enum class Kind {
    kUnknownOption,      // a parameter beginning with "-" whose name no handler knows
    kNotAnOption,        // a parameter that does not begin with "-"
    kFirstOnly,          // help or version after the first parameter
    kUnknownKeyword,     // a keyword value that names no keyword of its vocabulary
    kUnknownProfileKey,  // a key of a profile's group "CLI" that names no option there
  };
  Kind kind = Kind::kUnknownOption;
  std::string name;        // the parameter's name, the option or the key, as written
  std::string value;       // kUnknownKeyword: the value as written
  std::string stored;      // kUnknownKeyword: the keyword of code 0, stored instead (may be empty)
  std::string suggestion;  // the option or keyword meant, when one is close; else empty
  std::string profile;     // the profile file the key or value comes from; empty on the command
                           // line
};

// The candidate closest to `typed`, or empty when none is close enough or two are equally close.
// Letter case and leading "-" do not count, nor anything from an "=" on. A candidate is close
// when it is the same, when `typed` (four characters or more) begins it or ends it after a "-"
// and no other candidate does so, or else when it is the one candidate within a small number of
// edits (insertions, deletions, replacements, swaps of neighbours), allowing more for longer
// names: none up to 2 characters, 1 up to 5, 2 up to 10, 3 beyond.
std::string ClosestName(std::string_view typed, std::span<const std::string> candidates);

// The warning for a command-line parameter that no handler took: `parameter` as given,
// `candidates` every option name of the command line in its written form ("--jpg-quality").
OptionWarning UnknownParameterWarning(std::string_view parameter,
                                      std::span<const std::string> candidates);

// The warning for help or version given after the first parameter, where they are ignored.
OptionWarning FirstOnlyWarning(std::string_view parameter);

// The warning for a keyword option's value that names no keyword of its vocabulary; nothing
// for a keyword (in any letter case, blanks around it ignored) or an option of another form.
// `name` is the option as written; `profile` the file it comes from, empty on the command line.
std::optional<OptionWarning> KeywordWarning(const SettingInfo& row, std::string_view name,
                                            std::string_view value, std::string_view profile = {});

// The warning for a key of a profile's group "CLI" that names no option there.
OptionWarning UnknownProfileKeyWarning(std::string_view key, std::string_view profile);

// The line printed for a warning, beginning with "Warning: ".
std::string WarningText(const OptionWarning& warning);

}  // namespace quill
