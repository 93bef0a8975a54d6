// What an import tells its front end as it goes: each new item of the input list, and the
// entries or lines that a folder scan or a list file has counted. The desktop adds a row per
// item and moves its progress bar; the console needs neither.
#pragma once

#include <cstdint>

namespace quill {

struct InputItem;

class ImportObserver {
 public:
  virtual ~ImportObserver() = default;
  // On the thread that added the item.
  virtual void OnItemAdded(const InputItem& /*item*/) {}
  // On the task's thread: `processed` entries of the base folder, or lines, so far.
  virtual void OnImportProgress(int32_t /*processed*/) {}
};

}  // namespace quill
