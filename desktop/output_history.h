// The history of recent output folders ("Recent Out Folders": tab-separated, most recent first,
// at most "Out Folders Number" entries) and the items of the box that shows it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

namespace quill {

// Puts `folder` at the head of the history: an older entry naming the same folder in another
// letter case goes, and so do entries beyond the kept number. False, and nothing changed, for an
// empty folder.
bool RememberOutputFolder(Settings& settings, std::string_view folder);

struct OutputFolderBoxItems {
  std::vector<std::string> items;
  size_t selected = 0;  // the item equal to the output folder, else the first
};

// What the output folder box shows for the history, with the entry equal to `output_folder`
// selected; nothing when the history is empty (the box then keeps its items).
std::optional<OutputFolderBoxItems> OutputFolderBox(const Settings& settings,
                                                    std::string_view output_folder);

}  // namespace quill
