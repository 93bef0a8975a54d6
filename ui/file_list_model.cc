// The file list's rows.
#include "ui/file_list_model.h"

#include "ui/wx_text.h"

namespace quill {

void FileListModel::Append(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  rows_.insert(rows_.end(), paths.begin(), paths.end());
  // One notice per row would cost the view more than the rows themselves in a large import.
  if (paths.size() == 1) {
    RowAppended();
  } else {
    Reset(static_cast<unsigned int>(rows_.size()));
  }
}

void FileListModel::RemoveRows(const std::vector<size_t>& indices) {
  if (indices.empty()) return;
  wxArrayInt removed;
  for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(*it));
    removed.push_back(static_cast<int>(*it));
  }
  RowsDeleted(removed);
}

void FileListModel::Clear() {
  rows_.clear();
  Reset(0);
}

void FileListModel::GetValueByRow(wxVariant& value, unsigned int row, unsigned int) const {
  value = row < rows_.size() ? Wx(rows_[row]) : wxString();
}

}  // namespace quill
