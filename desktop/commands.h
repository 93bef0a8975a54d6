// Every action of the desktop is a command with a number and a name: menu items, toolbar buttons
// and shortcuts that carry the same number raise the same command.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quill {

enum class Command : int32_t {
  kNew = 0,
  kExit = 3,
  kAdd = 4,
  kOutFolder = 7,
  kOutFormat = 8,
  kImportFiles = 9,
  kExportFiles = 10,
  kCopy = 11,
  kDelete = 12,
  kSelectAll = 13,
  kConvert = 14,
  kCustomConverter = 16,
  kPreferences = 17,
  kHelp = 18,
  kEmail = 21,
  kWeb = 22,
  kUpdates = 23,
  kAbout = 24,
};

struct CommandRow {
  Command command;
  std::string_view name;      // the key of its pictures in the image sets
  std::string_view menu_key;  // its menu text in group "Menu"; empty when it has no menu item
  std::string_view shortcut;  // as the menu shows it after a tab; empty when none
  bool on_main_toolbar;
};

std::span<const CommandRow> CommandTable();
const CommandRow& CommandInfo(Command command);
// The command of a number, when there is one.
std::optional<Command> CommandOfNumber(int32_t number);

// A menu is a list of commands with separators (no command) between groups.
struct MenuEntry {
  std::optional<Command> command;  // empty for a separator
};
struct MenuDefinition {
  std::string_view title_key;  // group "Menu"
  std::span<const MenuEntry> entries;
};

// The menu bar, left to right.
std::span<const MenuDefinition> MenuBarDefinition();
// The pop-up menu of the file list.
std::span<const MenuEntry> ListMenuDefinition();
// The main toolbar's buttons, left to right, with separators.
std::span<const MenuEntry> MainToolbarDefinition();

}  // namespace quill
