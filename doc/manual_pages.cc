// Writes the user manual's pages into the build: copies each page, replacing the lines
// "<!-- generated: help -->" with the console's help text and "<!-- generated: options -->"
// with a table of every console option of the settings table, so that the manual lists the
// options the program itself knows.
//
//   manual_pages <source folder> <target folder> <file>...
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/help_text.h"
#include "doc/option_text.h"
#include "settings/settings.h"

namespace quill {
namespace {

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Code(std::string_view text) { return "<code>" + Escaped(text) + "</code>"; }

std::string ValueText(const SettingInfo& row) {
  if (row.option_form == OptionForm::kFlag) return "(none)";
  std::string text = doc::ValueDescription(row);
  if (row.option_form == OptionForm::kKeyword) {
    std::string words;
    for (const std::string& word : doc::KeywordWords(row)) {
      if (!words.empty()) words += ", ";
      words += Code(word);
    }
    text += " " + words;
  }
  return text;
}

// The value a console run starts from.
std::string DefaultText(const SettingInfo& row) {
  const std::string value = doc::DefaultValue(row);
  if (row.option_form == OptionForm::kFlag || doc::DefaultIsWord(row)) return value;
  const bool text = row.kind == ValueKind::kText || row.kind == ValueKind::kColour;
  if (value.empty()) return text ? "(empty)" : "";
  return text || row.kind == ValueKind::kKeyword ? Code(value) : value;
}

std::string OptionsTable() {
  std::ostringstream out;
  out << "<table class=\"options\">\n<thead><tr><th>Option</th><th>Value</th><th>Default</th>"
         "<th>Setting</th></tr></thead>\n<tbody>\n";
  for (const SettingInfo& row : SettingsTable()) {
    if (!doc::OptionShown(row)) continue;
    std::string name = "<code>" + Escaped(row.option) + "</code>";
    std::string setting = "\"" + Escaped(row.key) + "\" in [" + Escaped(row.group) + "]";
    if (row.also) {
      if (const SettingInfo* also = FindSetting(*row.also)) {
        setting += "; also switches \"" + Escaped(also->key) + "\" on";
      }
    }
    if (!row.profile_option.empty()) {
      setting += "; in a profile its key is <code>" + Escaped(row.profile_option) + "</code>";
    }
    out << "<tr><td>" << name << "</td><td>" << ValueText(row) << "</td><td>" << DefaultText(row)
        << "</td><td>" << setting << "</td></tr>\n";
  }
  out << "</tbody>\n</table>\n";
  return out.str();
}

std::string HelpText() {
  std::string out = "<pre class=\"console\">";
  for (const std::string& line : HelpLines("quillpix", [](int) { return 0; })) {
    out += Escaped(line == " " ? "" : line) + "\n";
  }
  return out + "</pre>\n";
}

bool WritePage(const std::filesystem::path& from, const std::filesystem::path& to) {
  return doc::FillTemplate(
      from, to,
      {{"<!-- generated: help -->", HelpText()}, {"<!-- generated: options -->", OptionsTable()}},
      "manual_pages");
}

}  // namespace
}  // namespace quill

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: manual_pages <source folder> <target folder> <file>...\n";
    return 1;
  }
  const std::filesystem::path source = argv[1];
  const std::filesystem::path target = argv[2];
  std::error_code error;
  std::filesystem::create_directories(target, error);
  for (int i = 3; i < argc; ++i) {
    if (!quill::WritePage(source / argv[i], target / argv[i])) return 1;
  }
  return 0;
}
