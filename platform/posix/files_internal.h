// The two ways in which WriteFileReplacing writes, each reachable on its own so that both can
// be tried on any file system.
#pragma once

#include <string>
#include <string_view>

namespace quill::platform {

enum class ReplacingWrite {
  kUnnamedFirst,   // an unnamed file linked under the target's name, where the system has them
  kTemporaryName,  // a named temporary file renamed over the target
};

// WriteFileReplacing in the given way; kUnnamedFirst falls back to kTemporaryName where unnamed
// files are not available.
bool WriteFileReplacingBy(ReplacingWrite way, const std::string& path, std::string_view data,
                          bool durable = false);

}  // namespace quill::platform
