// The console's own words: its fixed messages, the error line for each reason a job is refused,
// and the debug report's reason for a refused file. They are not texts of the language table.
#pragma once

#include <string>

#include "engine/conversion_job.h"
#include "engine/limits.h"

namespace quill {

inline constexpr char kErrorPrefix[] = "Error: ";
inline constexpr char kIncorrectParameters[] = "Incorrect number of parameters";
inline constexpr char kInvalidProfile[] = "Invalid profile file";
inline constexpr char kPressAnyKey[] = "Press any key to exit.";

// The text of the "Error: " line for a failed check ("Invalid jpg-bpp value" for a refused
// "JPG BPP"); empty for a check that passed.
std::string ProblemText(const JobCheck& check);

// Why the limits refused a file ("the image of 46341 x 46341 pixels is larger than the limit
// of ..."); empty when they did not.
std::string RefusalText(const Refusal& refusal);

}  // namespace quill
