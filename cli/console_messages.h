// The console's own words: its fixed messages, the error line for each reason a job is refused,
// and the debug report's reason for a refused file. They are not texts of the language table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/conversion_job.h"
#include "engine/limits.h"
#include "inputs/shard.h"

namespace quill {

inline constexpr char kErrorPrefix[] = "Error: ";
inline constexpr char kIncorrectParameters[] = "Incorrect number of parameters";
inline constexpr char kInvalidProfile[] = "Invalid profile file";
inline constexpr char kPressAnyKey[] = "Press any key to exit.";
inline constexpr char kInvalidShard[] = "Invalid shard value";
// The debug report's line for a file whose output exists while existing files are skipped, and
// the beginning of its line for a file whose output an earlier file of the run has.
inline constexpr char kSkippedExisting[] = "Skipped: the output exists";
inline constexpr char kNotWrittenPrefix[] = "Not written: ";

// The text of the "Error: " line for a failed check ("Invalid jpg-bpp value" for a refused
// "JPG BPP"); empty for a check that passed.
std::string ProblemText(const JobCheck& check);

// The status line of a sharded run: "Shard 2/4: 25 of 100 files".
std::string ShardLine(const Shard& shard, int32_t in_shard, int32_t found);
// The status line of a run that found outputs there already: "Skipped, output exists: 10".
std::string SkippedLine(int32_t skipped);
// Why a file's output was not written: "the output of /in/a.png in this run".
std::string TakenText(const std::string& earlier_input);

// The progress line of an import: "Files found: 1234".
std::string FoundProgressText(int64_t found);
// The counts of the progress line of a conversion, from the files done so far and the rate in
// files per second: "Files done: 12 of 340, 4.2 files/s, 1:20 left". Without a rate (before the
// first file is done) the rate and the time left read "--".
std::string ConversionProgressText(int64_t done, int64_t total,
                                   std::optional<double> files_per_second);

// Why the limits refused a file ("the image of 46341 x 46341 pixels is larger than the limit
// of ..."); empty when they did not.
std::string RefusalText(const Refusal& refusal);

}  // namespace quill
