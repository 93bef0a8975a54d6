// The outputs a run has written or found, and output paths known before a conversion.
#include "engine/output_claims.h"

#include "engine/output_name.h"
#include "platform/dates.h"
#include "platform/files.h"

namespace quill {

ConvertResult OutputClaims::Check(const std::string& path) const {
  if (ClaimedBy(path) != nullptr) return ConvertResult::kOutputTaken;
  if (skip_existing_ && platform::FileExists(path)) return ConvertResult::kOutputExists;
  return ConvertResult::kConverted;
}

const std::string* OutputClaims::ClaimedBy(const std::string& path) const {
  if (const auto by_path = inputs_.find(path); by_path != inputs_.end()) return &by_path->second;
  if (identities_.empty()) return nullptr;
  const std::optional<platform::FolderId> identity = platform::FileIdentity(path);
  if (!identity) return nullptr;
  const auto by_identity = identities_.find({identity->device, identity->inode});
  if (by_identity == identities_.end()) return nullptr;
  // The claimed path must still name that file. Another run writing into the same folder may
  // have replaced it since, and the system may then give its old file number to a new file
  // here: that is no second name of the claimed output.
  const std::optional<platform::FolderId> claimed = platform::FileIdentity(by_identity->second);
  if (!claimed || claimed->device != identity->device || claimed->inode != identity->inode) {
    return nullptr;
  }
  const auto owner = inputs_.find(by_identity->second);
  return owner == inputs_.end() ? nullptr : &owner->second;
}

void OutputClaims::Claim(const std::string& path, const std::string& input) {
  inputs_.emplace(path, input);
  if (const std::optional<platform::FolderId> identity = platform::FileIdentity(path)) {
    identities_.emplace(std::make_pair(identity->device, identity->inode), path);
  }
}

std::optional<std::string> OutputPathBeforeConversion(const Settings& settings, const JobState& job,
                                                      bool before_its_turn) {
  // The name is made twice with different values of everything not yet known; when both agree,
  // the name needs none of them.
  JobState first = job;
  JobState second = job;
  first.output_bit_depth = 0;
  first.image_width = 0;
  first.image_height = 0;
  second.output_bit_depth = 1;
  second.image_width = 1;
  second.image_height = 1;
  if (before_its_turn) {
    first.counter = 1;
    first.random_number = 1;
    second.counter = 2;
    second.random_number = 2;
  }
  const int32_t date = platform::CurrentDate();
  std::string path = OutputPath(settings, first, date);
  if (path.empty() || path != OutputPath(settings, second, date)) return std::nullopt;
  return path;
}

}  // namespace quill
