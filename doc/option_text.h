// The console's options as the documentation shows them: the options that steer the console
// with what their values are and what they do, and the words that describe the options of the
// settings table. The manual's option table, the man page and the shell completion are all
// written from here, so that they list the options the program itself knows.
#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

struct SettingInfo;

namespace doc {

// What an option's value names, so that a shell completes it.
enum class ValueShape {
  kNone,       // the option takes no value
  kInputPath,  // a file, a folder or a list file
  kFolder,     // a folder
  kFile,       // a file
  kExtension,  // an output extension
  kNumber,     // a whole number
  kText,       // anything else
};

// An option that steers the console rather than setting one setting.
struct ConsoleOption {
  std::string_view short_name;  // "-i", or empty
  std::string_view long_name;   // "--input"
  std::string_view alias;       // a further name ("-?" beside "-h"), or empty
  std::string_view value_name;  // "FILE" as the help text writes it, or empty
  ValueShape value = ValueShape::kNone;
  std::string_view description;  // one paragraph for the program's users
};

// The options that steer the console, in the order the help text lists them.
std::span<const ConsoleOption> ConsoleOptions();

// Whether a row of the settings table has a console option this edition offers: options of a
// format it neither reads nor writes are left out.
bool OptionShown(const SettingInfo& row);

// What an option of the settings table takes as its value.
ValueShape OptionValueShape(const SettingInfo& row);

// The keywords of a keyword option in lower case, as a user types them; empty for the others.
std::vector<std::string> KeywordWords(const SettingInfo& row);

// What the value of an option of the settings table is, without its keywords: "a whole number",
// "a decimal number", "a date", "a colour, RRGGBB in hexadecimal", "a text", "one of" for a
// keyword option, and empty for a flag.
std::string ValueDescription(const SettingInfo& row);

// The value a console run starts from, as a user would type it: "90", "standard",
// "%filename%.%ext%". Empty for a flag and for a text that is empty; "today" for the date that
// defaults to the current one.
std::string DefaultValue(const SettingInfo& row);
// Whether DefaultValue() is a word for the value ("today") rather than the value itself.
bool DefaultIsWord(const SettingInfo& row);

// The option names that the help text mentions ("-i", "--input", "--jpg-quality", ...), each
// once, in the order they appear.
std::vector<std::string> HelpTextOptionNames();

// Copies the template `from` to `to` line by line, putting in place of each line that holds only
// a key of `generated` (blanks around it allowed) that key's text. `tool` names the program in
// the messages on standard error. False, with a message, when a file cannot be read or written.
bool FillTemplate(const std::filesystem::path& from, const std::filesystem::path& to,
                  const std::map<std::string, std::string>& generated, std::string_view tool);

}  // namespace doc
}  // namespace quill
