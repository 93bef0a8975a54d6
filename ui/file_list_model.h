// The rows of the main window's file list: one full path per row, held here and shown by a
// virtual list, which asks only for the rows it shows, so that lists of any length stay quick.
#pragma once

#include <wx/dataview.h>

#include <string>
#include <vector>

namespace quill {

class FileListModel : public wxDataViewVirtualListModel {
 public:
  FileListModel() : wxDataViewVirtualListModel(0) {}

  const std::vector<std::string>& rows() const { return rows_; }
  size_t size() const { return rows_.size(); }

  void Append(const std::vector<std::string>& paths);
  // Removes the rows at these indices (ascending).
  void RemoveRows(const std::vector<size_t>& indices);
  void Clear();

  // wxDataViewVirtualListModel
  unsigned int GetColumnCount() const override { return 1; }
  wxString GetColumnType(unsigned int) const override { return "string"; }
  void GetValueByRow(wxVariant& value, unsigned int row, unsigned int column) const override;
  bool SetValueByRow(const wxVariant&, unsigned int, unsigned int) override { return false; }

 private:
  std::vector<std::string> rows_;
};

}  // namespace quill
