// The console's error lines for refused jobs and its words for refused files.
#include "cli/console_messages.h"

#include <string_view>

#include "i18n/language_table.h"

namespace quill {
namespace {

struct ProblemRow {
  JobProblem problem;
  std::string_view text;  // %s1% stands for the check's detail
};

// Every reason a job is refused, in the order the checks are made.
constexpr ProblemRow kProblemTexts[] = {
    {JobProblem::kInvalidInputFile, "Invalid input file"},
    {JobProblem::kInvalidInputFolder, "Invalid input folder"},
    {JobProblem::kInvalidOutputFolder, "Invalid output folder"},
    {JobProblem::kInvalidConversionType, "Invalid conversion type"},
    {JobProblem::kInvalidDepth, "Invalid %s1%-bpp value"},
    {JobProblem::kInvalidJpgQuality, "Invalid jpg-quality value"},
    {JobProblem::kInvalidWidth, "Invalid width value"},
    {JobProblem::kInvalidHeight, "Invalid height value"},
    {JobProblem::kInvalidBrightness, "Invalid brightness value"},
    {JobProblem::kInvalidContrast, "Invalid contrast value"},
    {JobProblem::kInvalidGamma, "Invalid gamma value"},
    {JobProblem::kInvalidWatermarkFont, "Invalid watermark font"},
    // The console names no picture as a missing one.
    {JobProblem::kEmptyWatermarkImage, "Invalid watermark image"},
    {JobProblem::kInvalidWatermarkImage, "Invalid watermark image"},
};

std::string SizeText(const Refusal& refusal) {
  return std::to_string(refusal.width) + " x " + std::to_string(refusal.height) + " pixels";
}

}  // namespace

std::string ProblemText(const JobCheck& check) {
  for (const ProblemRow& row : kProblemTexts) {
    if (row.problem == check.problem) return FillPlaceholders(row.text, check.detail);
  }
  return {};
}

std::string ShardLine(const Shard& shard, int32_t in_shard, int32_t found) {
  return "Shard " + ShardText(shard) + ": " + std::to_string(in_shard) + " of " +
         std::to_string(found) + " files";
}

std::string SkippedLine(int32_t skipped) {
  return "Skipped, output exists: " + std::to_string(skipped);
}

std::string TakenText(const std::string& earlier_input) {
  return "the output of " + earlier_input + " in this run";
}

std::string RefusalText(const Refusal& refusal) {
  switch (refusal.reason) {
    case RefusalReason::kNone:
      return {};
    case RefusalReason::kNoPixels:
      return "the image of " + SizeText(refusal) + " has no pixels";
    case RefusalReason::kBeyondLimits:
      return "the image of " + SizeText(refusal) + " is larger than the limit of " +
             std::to_string(kImageLimits.max_side) + " pixels a side and " +
             std::to_string(kImageLimits.max_pixels) + " pixels";
    case RefusalReason::kBeyondMemory:
      return "the image of " + SizeText(refusal) + " would need about " +
             std::to_string(refusal.needed_bytes >> 20) + " MiB, more than half of the memory";
  }
  return {};
}

}  // namespace quill
