// The command table, the menus and the main toolbar as data.
#include "desktop/commands.h"

#include <algorithm>

namespace quill {
namespace {

using C = Command;

constexpr CommandRow kCommands[] = {
    {C::kNew, "New", "New", "Ctrl+N", true},
    {C::kExit, "Exit", "Exit", "Alt+X", false},
    {C::kAdd, "Add", "Select Input Files", "", true},
    {C::kOutFolder, "OutFolder", "Select Output Folder", "", true},
    {C::kOutFormat, "OutFormat", "", "", false},
    {C::kImportFiles, "ImportFiles", "Import Input Files", "", false},
    {C::kExportFiles, "ExportFiles", "Export Input Files", "", false},
    {C::kCopy, "Copy", "Copy", "Ctrl+C", false},
    {C::kDelete, "Delete", "Delete", "Ctrl+Del", false},
    {C::kSelectAll, "SelectAll", "Select All", "Ctrl+A", false},
    {C::kConvert, "Convert", "Convert", "F5", true},
    {C::kCustomConverter, "CustomConverter", "Custom Converter", "", false},
    {C::kPreferences, "Preferences", "Preferences", "", true},
    {C::kHelp, "Help", "Manual", "F1", true},
    {C::kEmail, "Email", "Send Feedback", "", true},
    {C::kWeb, "Web", "Visit Homepage", "", true},
    {C::kUpdates, "Updates", "Check For New Version", "", true},
    {C::kAbout, "About", "About", "", false},
};

constexpr MenuEntry kSeparator{};

constexpr MenuEntry kFileMenu[] = {{C::kNew},         kSeparator, {C::kAdd},
                                   {C::kOutFolder},   kSeparator, {C::kImportFiles},
                                   {C::kExportFiles}, kSeparator, {C::kExit}};
constexpr MenuEntry kEditMenu[] = {{C::kCopy}, {C::kDelete}, kSeparator, {C::kSelectAll}};
constexpr MenuEntry kConverterMenu[] = {
    {C::kConvert}, kSeparator, {C::kCustomConverter}, kSeparator, {C::kPreferences}};
constexpr MenuEntry kHelpMenu[] = {{C::kHelp},    kSeparator, {C::kEmail}, {C::kWeb},
                                   {C::kUpdates}, kSeparator, {C::kAbout}};

constexpr MenuDefinition kMenuBar[] = {
    {"File", kFileMenu}, {"Edit", kEditMenu}, {"Converter", kConverterMenu}, {"Help", kHelpMenu}};

constexpr MenuEntry kMainToolbar[] = {
    {C::kNew},     {C::kAdd},  {C::kOutFolder}, kSeparator,  {C::kPreferences}, kSeparator,
    {C::kConvert}, kSeparator, {C::kHelp},      {C::kEmail}, {C::kWeb},         {C::kUpdates}};

}  // namespace

std::span<const CommandRow> CommandTable() { return kCommands; }

const CommandRow& CommandInfo(Command command) {
  const auto* row = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [&](const CommandRow& r) { return r.command == command; });
  return *row;  // every enumerator has its row
}

std::optional<Command> CommandOfNumber(int32_t number) {
  for (const CommandRow& row : kCommands) {
    if (static_cast<int32_t>(row.command) == number) return row.command;
  }
  return std::nullopt;
}

std::span<const MenuDefinition> MenuBarDefinition() { return kMenuBar; }
std::span<const MenuEntry> ListMenuDefinition() { return kEditMenu; }
std::span<const MenuEntry> MainToolbarDefinition() { return kMainToolbar; }

}  // namespace quill
