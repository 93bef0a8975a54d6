// Writes the console's reference files from the program's own option tables: the man page and
// the bash completion. Each is copied from its template, with the marked lines replaced:
//
//   console_reference man <template> <output>   ".\" generated: console options" and
//                                               ".\" generated: setting options"
//   console_reference bash <template> <output>  "# generated: option tables"
//
// Before writing, it checks that every option the help text names is one it knows, so that the
// help text, the man page and the completion never disagree.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "doc/option_text.h"
#include "settings/ascii.h"
#include "settings/product.h"
#include "settings/settings.h"

namespace quill::doc {
namespace {

// Text for roff: a backslash is printed through its escape, and a line never begins with a
// control character.
std::string RoffText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

// A literal for roff, such as an option name or a value: its hyphens are minus signs, so that
// the text can be copied from the page and typed.
std::string RoffLiteral(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '-') {
      out += "\\-";
    } else if (c == '\\') {
      out += "\\e";
    } else {
      out += c;
    }
  }
  return out;
}

// A paragraph with each sentence on a line of its own, as roff wants it: the formatter then
// puts the wider space between sentences.
std::string Sentences(std::string text) {
  for (size_t at = 0; (at = text.find(". ", at)) != std::string::npos;) {
    text.replace(at, 2, ".\n");
    if (at + 2 < text.size() && (text[at + 2] == '.' || text[at + 2] == '\'')) {
      text.insert(at + 2, "\\&");
    }
  }
  return text;
}

std::string Bold(std::string_view text) { return "\\fB" + RoffLiteral(text) + "\\fR"; }
std::string Italic(std::string_view text) { return "\\fI" + RoffLiteral(text) + "\\fR"; }
std::string Quoted(std::string_view text) { return "\\(lq" + RoffText(text) + "\\(rq"; }

std::string ManConsoleOptions() {
  std::ostringstream out;
  for (const ConsoleOption& option : ConsoleOptions()) {
    std::string names;
    for (std::string_view name : {option.short_name, option.alias}) {
      if (name.empty()) continue;
      names += Bold(name);
      if (!option.value_name.empty()) names += " " + Italic(option.value_name);
      names += ", ";
    }
    names += Bold(std::string(option.long_name) + (option.value_name.empty() ? "" : "="));
    if (!option.value_name.empty()) names += Italic(option.value_name);
    out << ".TP\n" << names << "\n" << Sentences(RoffText(option.description)) << "\n";
  }
  return out.str();
}

std::string ValuePlaceholder(const SettingInfo& row) {
  switch (row.option_form) {
    case OptionForm::kInteger:
      return row.kind == ValueKind::kDate ? "SECONDS" : "N";
    case OptionForm::kDecimal:
      return "NUM";
    case OptionForm::kKeyword:
      return "WORD";
    case OptionForm::kText:
      if (row.kind == ValueKind::kColour) return "RRGGBB";
      return OptionValueShape(row) == ValueShape::kFile ? "FILE" : "TEXT";
    default:
      return {};
  }
}

std::string WordList(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) {
    if (!out.empty()) out += ", ";
    out += Bold(word);
  }
  return out;
}

// What an option does to its setting, in one paragraph.
std::string SettingOptionText(const SettingInfo& row) {
  std::string text;
  if (row.option_form == OptionForm::kFlag) {
    text = "Switches " + Quoted(row.key) + (row.flag_value ? " on." : " off.");
  } else {
    text = "Sets " + Quoted(row.key) + ", ";
    if (row.option_form == OptionForm::kKeyword) {
      text += "one of " + WordList(KeywordWords(row)) + ".";
    } else if (OptionValueShape(row) == ValueShape::kFile) {
      text += "the path of a picture file.";
    } else if (row.kind == ValueKind::kDate) {
      text += "a date in seconds since 1970\\-01\\-01 00:00:00 local time.";
    } else {
      text += ValueDescription(row) + ".";
    }
    const std::string value = DefaultValue(row);
    if (DefaultIsWord(row)) {
      text += " Default: " + value + ".";
    } else if (!value.empty()) {
      text += " Default: " + Bold(value) + ".";
    } else if (row.kind == ValueKind::kText || row.kind == ValueKind::kColour) {
      text += " Default: empty.";
    }
  }
  if (row.also) {
    if (const SettingInfo* also = FindSetting(*row.also)) {
      text += " Also ";
      if (also->kind == ValueKind::kKeyword) {
        std::string word;
        for (const Keyword& keyword : also->keywords) {
          if (keyword.code == row.also_value) word = AsciiLower(keyword.word);
        }
        text += "sets " + Quoted(also->key) + " to " + Bold(word) + ".";
      } else {
        text += "switches " + Quoted(also->key) + (row.also_value ? " on." : " off.");
      }
    }
  }
  if (!row.profile_option.empty()) {
    text += " In a profile its key is " + Bold(row.profile_option) + ".";
  }
  return text;
}

std::string ManSettingOptions() {
  std::ostringstream out;
  std::string_view group;
  for (const SettingInfo& row : SettingsTable()) {
    if (!OptionShown(row)) continue;
    if (row.group != group) {
      group = row.group;
      out << ".SS \"" << group << " options\"\n";
    }
    const std::string value = ValuePlaceholder(row);
    out << ".TP\n" << Bold(std::string(row.option) + (value.empty() ? "" : "="));
    if (!value.empty()) out << Italic(value);
    out << "\n" << Sentences(SettingOptionText(row)) << "\n";
  }
  return out.str();
}

// Bash: an option and what completes its value, as a case branch.
std::string ShellWords(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : " ") + word;
  return out;
}

std::string BashTables() {
  std::string names;
  std::ostringstream cases;
  const auto add_case = [&cases](const std::string& patterns, const std::string& kind) {
    cases << "        " << patterns << ") echo '" << kind << "' ;;\n";
  };
  for (const ConsoleOption& option : ConsoleOptions()) {
    const bool takes_value = !option.value_name.empty();
    for (std::string_view name : {option.short_name, option.alias}) {
      if (!name.empty()) names += std::string(name) + " ";
    }
    names += std::string(option.long_name) + (takes_value ? "= " : " ");
    std::string patterns = option.short_name.empty() ? "" : std::string(option.short_name) + "|";
    patterns += option.long_name;
    switch (option.value) {
      case ValueShape::kInputPath:
      case ValueShape::kFile:
        add_case(patterns, "file");
        break;
      case ValueShape::kFolder:
        add_case(patterns, "folder");
        break;
      case ValueShape::kExtension:
        add_case(patterns, "words " + ShellWords(EnabledOutputFormats()));
        break;
      default:
        break;
    }
  }
  for (const SettingInfo& row : SettingsTable()) {
    if (!OptionShown(row)) continue;
    const bool flag = row.option_form == OptionForm::kFlag;
    names += std::string(row.option) + (flag ? " " : "= ");
    if (row.option_form == OptionForm::kKeyword) {
      add_case(std::string(row.option), "words " + ShellWords(KeywordWords(row)));
    } else if (OptionValueShape(row) == ValueShape::kFile) {
      add_case(std::string(row.option), "file");
    }
  }
  names.pop_back();
  std::ostringstream out;
  out << "_quillpix_options='" << names << "'\n\n"
      << "# What completes the value of an option: files, folders or a list of words.\n"
      << "_quillpix_value()\n{\n    case \"${1,,}\" in\n"
      << cases.str() << "    esac\n}\n";
  return out.str();
}

// Every option the help text names must be one that the reference lists.
bool HelpTextCovered() {
  bool covered = true;
  for (const std::string& name : HelpTextOptionNames()) {
    bool known = FindOption(name) != nullptr;
    for (const ConsoleOption& option : ConsoleOptions()) {
      known =
          known || name == option.short_name || name == option.long_name || name == option.alias;
    }
    if (!known) {
      std::cerr << "console_reference: the help text names " << name
                << ", which the option tables do not know\n";
      covered = false;
    }
  }
  return covered;
}

bool Write(std::string_view mode, const std::filesystem::path& from,
           const std::filesystem::path& to) {
  const std::map<std::string, std::string> generated =
      mode == "man"
          ? std::map<std::string, std::string>{{".\\\" generated: console options",
                                                ManConsoleOptions()},
                                               {".\\\" generated: setting options",
                                                ManSettingOptions()}}
          : std::map<std::string, std::string>{{"# generated: option tables", BashTables()}};
  return FillTemplate(from, to, generated, "console_reference");
}

}  // namespace
}  // namespace quill::doc

int main(int argc, char** argv) {
  const std::string_view mode = argc == 4 ? argv[1] : "";
  if (mode != "man" && mode != "bash") {
    std::cerr << "usage: console_reference <man|bash> <template> <output>\n";
    return 1;
  }
  if (!quill::doc::HelpTextCovered()) return 1;
  return quill::doc::Write(mode, argv[2], argv[3]) ? 0 : 1;
}
