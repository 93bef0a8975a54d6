// Shards of a job: the input files split into N parts by a hash of each file's path below its
// input base folder, so that N runs started anywhere against the same folder tree convert every
// file exactly once between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "inputs/input_list.h"

namespace quill {

// Shard `number` of `count`, 1 <= number <= count; 1 of 1 is the whole job.
struct Shard {
  int32_t number = 1;
  int32_t count = 1;
  bool whole() const { return count == 1; }
  bool operator==(const Shard&) const = default;
};

// Reads "K/N" (decimal digits only, blanks around either number allowed) with 1 <= K <= N;
// nothing for any other text.
std::optional<Shard> ParseShard(std::string_view text);

// "K/N".
std::string ShardText(Shard shard);

// The text a file's shard is chosen from: its path below `base_folder` when it lies there (the
// same wherever the tree is mounted), else the path as given (a file named alone or by a list).
std::string_view ShardKey(std::string_view path, std::string_view base_folder);

// A hash of the key's bytes that is the same on every machine, build and run (64-bit FNV-1a,
// then mixed so that every bit counts for the remainder).
uint64_t ShardHash(std::string_view key);

// The shard (1 to `count`) a file belongs to.
int32_t ShardOf(std::string_view path, std::string_view base_folder, int32_t count);

// Removes from `list` every item that belongs to another shard and returns how many stay.
size_t KeepShard(InputList& list, std::string_view base_folder, Shard shard);

}  // namespace quill
