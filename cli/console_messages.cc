// The console's error lines for refused jobs and its words for refused files.
#include "cli/console_messages.h"

#include <algorithm>
#include <cmath>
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

// A rate with one decimal below 10 ("4.2"), whole above ("42"), the same in every locale.
std::string RateText(double files_per_second) {
  if (files_per_second >= 9.95) return std::to_string(std::llround(files_per_second));
  const long long tenths = std::llround(files_per_second * 10);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// A duration as a clock shows it: "1:20", or "2:03:04" from an hour on.
std::string DurationText(int64_t seconds) {
  auto two_digits = [](int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  const int64_t hours = seconds / 3600;
  const int64_t minutes = seconds / 60 % 60;
  if (hours == 0) return std::to_string(minutes) + ":" + two_digits(seconds % 60);
  return std::to_string(hours) + ":" + two_digits(minutes) + ":" + two_digits(seconds % 60);
}

}  // namespace

std::string FoundProgressText(int64_t found) { return "Files found: " + std::to_string(found); }

std::string ConversionProgressText(int64_t done, int64_t total,
                                   std::optional<double> files_per_second) {
  std::string text = "Files done: " + std::to_string(done) + " of " + std::to_string(total);
  if (!files_per_second || !(*files_per_second > 0) || !std::isfinite(*files_per_second)) {
    return text + ", -- files/s, -- left";
  }
  // The time left is rounded up, so that it reads 0:00 only when nothing is left.
  const double left =
      std::ceil(static_cast<double>(std::max<int64_t>(total - done, 0)) / *files_per_second);
  constexpr double kLongest = 359999;  // 99:59:59
  return text + ", " + RateText(*files_per_second) + " files/s, " +
         DurationText(static_cast<int64_t>(std::min(left, kLongest))) + " left";
}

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
