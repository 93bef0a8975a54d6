// Choosing a job's shard of the input files.
#include "inputs/shard.h"

#include <charconv>
#include <vector>

namespace quill {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A positive decimal number of digits alone; nothing for anything else or on overflow.
std::optional<int32_t> PositiveNumber(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Shard> ParseShard(std::string_view text) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::optional<int32_t> number = PositiveNumber(text.substr(0, slash));
  const std::optional<int32_t> count = PositiveNumber(text.substr(slash + 1));
  if (!number || !count || *number > *count) return std::nullopt;
  return Shard{*number, *count};
}

std::string ShardText(Shard shard) {
  return std::to_string(shard.number) + "/" + std::to_string(shard.count);
}

std::string_view ShardKey(std::string_view path, std::string_view base_folder) {
  if (!base_folder.empty() && path.size() > base_folder.size() && path.starts_with(base_folder)) {
    return path.substr(base_folder.size());
  }
  return path;
}

uint64_t ShardHash(std::string_view key) {
  uint64_t h = 0xcbf29ce484222325u;
  for (const char c : key) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3u;
  }
  // A bit of an FNV-1a hash depends only on the bits of the bytes at or below it, so a remainder
  // by a small count would see little of the key; the finaliser of splitmix64 spreads every bit
  // over the whole value.
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9u;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebu;
  h ^= h >> 31;
  return h;
}

int32_t ShardOf(std::string_view path, std::string_view base_folder, int32_t count) {
  if (count <= 1) return 1;
  return static_cast<int32_t>(ShardHash(ShardKey(path, base_folder)) %
                              static_cast<uint64_t>(count)) +
         1;
}

size_t KeepShard(InputList& list, std::string_view base_folder, Shard shard) {
  if (shard.whole()) return list.Count();
  std::vector<std::string> others;
  for (const InputItem& item : list) {
    if (ShardOf(item.path, base_folder, shard.count) != shard.number) others.push_back(item.path);
  }
  for (const std::string& path : others) list.Remove(path);
  return list.Count();
}

}  // namespace quill
