// Which input of a run each output file belongs to. The first file of the run, in input order,
// that writes an output file (or, with "Skip Existing Files", finds it there) keeps it; a later
// file that names the same output is not written, so that no result of the run replaces another
// while the run reports both as converted. Files left by earlier runs are replaced as before,
// unless existing files are skipped.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/convert_image.h"
#include "settings/job_state.h"
#include "settings/settings.h"

namespace quill {

class OutputClaims {
 public:
  explicit OutputClaims(bool skip_existing) : skip_existing_(skip_existing) {}

  // What may become of the output `path`: kConverted when it may be written, kOutputTaken when
  // an earlier file of this run has it, kOutputExists when existing files are skipped and a file
  // is there. A file counts as this run's under any spelling of its path that names it (on a
  // file system that ignores letter case, "a.jpg" is "A.jpg").
  ConvertResult Check(const std::string& path) const;

  // The input whose output `path` is, or null when no file of this run has it.
  const std::string* ClaimedBy(const std::string& path) const;

  // Gives the output `path` to `input`, after it was written or found there.
  void Claim(const std::string& path, const std::string& input);

 private:
  bool skip_existing_;
  std::map<std::string, std::string> inputs_;  // output path -> input path
  // The device and file number of each claimed output -> its path.
  std::map<std::pair<uint64_t, uint64_t>, std::string> identities_;
};

// The output path of the file in work of `job` when it can be known before the file is
// converted, that is when its name does not depend on the converted image ("%bpp%", "%width%",
// "%height%", brought in by the mask or by the file's own name). With `before_its_turn` also
// nothing when the name depends on the counter or the random number, which are only known when
// the file's turn comes. Nothing, too, when no path can be made.
std::optional<std::string> OutputPathBeforeConversion(const Settings& settings, const JobState& job,
                                                      bool before_its_turn);

}  // namespace quill
