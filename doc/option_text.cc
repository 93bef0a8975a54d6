// The console's options as the documentation shows them.
#include "doc/option_text.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli/help_text.h"
#include "settings/ascii.h"
#include "settings/product.h"
#include "settings/settings.h"

namespace quill::doc {
namespace {

constexpr ConsoleOption kConsoleOptions[] = {
    {"-h", "--help", "-?", "", ValueShape::kNone,
     "Prints the help text and ends. Counts only as the first parameter."},
    {"-i", "--input", "", "FILE", ValueShape::kInputPath,
     "The input: a PNG file, a folder (every PNG file below it, subfolders included) or a list "
     "file (.txt or .lst) with one path per line. Naming an input makes the program convert on "
     "the console; without one the desktop window opens."},
    {"-o", "--output", "", "PATH", ValueShape::kFolder,
     "The output folder, which must exist. Without it the outputs go into the input folder, or "
     "beside the input file or list file."},
    {"-c", "--conversion", "", "STR", ValueShape::kExtension,
     "The output format by its extension: jpg (the default)."},
    {"", "--profile", "", "FILE", ValueShape::kFile,
     "Applies the options of a profile file where it stands: options before it are overwritten "
     "by it, options after it win over it (see PROFILE FILES). A profile that cannot be read is "
     "an error."},
    {"", "--threads", "", "N", ValueShape::kNumber,
     "Converts N files at once, at most 64; 0 means one per processor, the default. The output "
     "is the same, file for file and byte for byte, whatever N is."},
    {"", "--shard", "", "K/N", ValueShape::kText,
     "Converts only the K-th of N parts of the input files, so that N runs, on one machine or "
     "several that see the same folders, convert every file exactly once between them. A "
     "file's part follows from its path below the input folder."},
    {"-q", "--quiet", "", "", ValueShape::kNone,
     "Prints no status messages; errors and warnings still go to standard error."},
    {"-d", "--debug", "", "", ValueShape::kNone,
     "Prints every setting in effect before converting, and for each file where it was saved "
     "or why it was not converted."},
    {"-p", "--pause", "", "", ValueShape::kNone,
     "Waits for a key before ending, when standard input is a terminal."},
    {"-v", "--version", "", "", ValueShape::kNone,
     "Prints the version and ends. Counts only as the first parameter."},
};

}  // namespace

std::span<const ConsoleOption> ConsoleOptions() { return kConsoleOptions; }

bool OptionShown(const SettingInfo& row) {
  if (!row.has_option()) return false;
  if (row.format.empty()) return true;
  for (const auto* formats : {&EnabledInputFormats(), &EnabledOutputFormats()}) {
    for (const std::string& f : *formats) {
      if (AsciiLower(f) == row.format) return true;
    }
  }
  return false;
}

ValueShape OptionValueShape(const SettingInfo& row) {
  switch (row.option_form) {
    case OptionForm::kFlag:
    case OptionForm::kNone:
      return ValueShape::kNone;
    case OptionForm::kInteger:
    case OptionForm::kDecimal:
      return ValueShape::kNumber;
    case OptionForm::kKeyword:
      return ValueShape::kText;
    case OptionForm::kText:
      // The picture of an image watermark is the one setting that names a file.
      return &row == &SettingRow<&Settings::image>() ? ValueShape::kFile : ValueShape::kText;
  }
  return ValueShape::kText;
}

std::vector<std::string> KeywordWords(const SettingInfo& row) {
  std::vector<std::string> words;
  if (row.option_form != OptionForm::kKeyword) return words;
  for (const Keyword& keyword : row.keywords) words.push_back(AsciiLower(keyword.word));
  return words;
}

std::string ValueDescription(const SettingInfo& row) {
  switch (row.option_form) {
    case OptionForm::kFlag:
    case OptionForm::kNone:
      return {};
    case OptionForm::kInteger:
      return row.kind == ValueKind::kDate ? "a date" : "a whole number";
    case OptionForm::kDecimal:
      return "a decimal number";
    case OptionForm::kText:
      return row.kind == ValueKind::kColour ? "a colour, RRGGBB in hexadecimal" : "a text";
    case OptionForm::kKeyword:
      return "one of";
  }
  return {};
}

bool DefaultIsWord(const SettingInfo& row) {
  return row.option_form != OptionForm::kFlag && row.default_rule == DefaultRule::kCurrentDate;
}

std::string DefaultValue(const SettingInfo& row) {
  if (row.option_form == OptionForm::kFlag) return {};
  if (DefaultIsWord(row)) return "today";
  const double number = row.console_default ? *row.console_default : row.default_number;
  switch (row.kind) {
    case ValueKind::kText:
    case ValueKind::kColour:
      return std::string(row.default_text);
    case ValueKind::kKeyword:
      for (const Keyword& keyword : row.keywords) {
        if (keyword.code == static_cast<int32_t>(number)) return AsciiLower(keyword.word);
      }
      return {};
    default: {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%g", number);
      return buffer;
    }
  }
}

std::vector<std::string> HelpTextOptionNames() {
  std::vector<std::string> names;
  for (const std::string& line : HelpLines(kProgramBaseName, [](int) { return 0; })) {
    // Option lines begin with two blanks and a dash; the examples begin with the program name.
    if (line.rfind("  -", 0) != 0) continue;
    const std::string columns = line.substr(0, line.find("  ", 2));
    size_t at = 0;
    while ((at = columns.find('-', at)) != std::string::npos) {
      if (at > 0 && columns[at - 1] != ' ') {
        ++at;
        continue;
      }
      size_t end = at + 1;
      while (end < columns.size() && columns[end] != ' ' && columns[end] != ',' &&
             columns[end] != '=') {
        ++end;
      }
      std::string name = columns.substr(at, end - at);
      bool known = false;
      for (const std::string& n : names) known = known || n == name;
      if (!known) names.push_back(name);
      at = end;
    }
  }
  return names;
}

bool FillTemplate(const std::filesystem::path& from, const std::filesystem::path& to,
                  const std::map<std::string, std::string>& generated, std::string_view tool) {
  std::ifstream in(from);
  if (!in) {
    std::cerr << tool << ": cannot read " << from << "\n";
    return false;
  }
  std::ostringstream text;
  for (std::string line; std::getline(in, line);) {
    const size_t first = line.find_first_not_of(" \t");
    const std::string marker = first == std::string::npos
                                   ? std::string()
                                   : line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
    const auto part = generated.find(marker);
    if (part != generated.end()) {
      text << part->second;
    } else {
      text << line << "\n";
    }
  }
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out << text.str();
  out.close();
  if (!out) {
    std::cerr << tool << ": cannot write " << to << "\n";
    return false;
  }
  return true;
}

}  // namespace quill::doc
