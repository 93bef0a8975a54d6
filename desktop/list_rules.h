// What the list commands do to the rows of the file list, as plain arithmetic on row indices.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quill {

// The row selected after the selected rows (ascending indices) of a list of `row_count` rows
// were removed: the row now at the index of the last removed row, or the row before it when the
// removed rows were at the end. Nothing when no row is left or none was selected.
std::optional<size_t> SelectionAfterDelete(size_t row_count, const std::vector<size_t>& selected);

// The clipboard text of the selected rows' paths, in row order, one per line (a line feed, as
// text on this system ends its lines, so that a pasted list works in a shell), with nothing after
// the last path. Empty when no row is selected.
std::string CopiedText(const std::vector<std::string>& selected_paths);

}  // namespace quill
