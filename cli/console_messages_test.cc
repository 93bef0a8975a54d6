// The console's words for the engine's codes: every reason a job is refused has its error line,
// and a refused file says why with its numbers.
#include "cli/console_messages.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

TEST(ConsoleMessagesTest, EveryRefusedJobHasItsLine) {
  EXPECT_EQ(ProblemText(JobCheck{}), "");
  for (int code = static_cast<int>(JobProblem::kInvalidInputFile);
       code <= static_cast<int>(JobProblem::kInvalidWatermarkImage); ++code) {
    EXPECT_FALSE(ProblemText(JobCheck{static_cast<JobProblem>(code), "x"}).empty()) << code;
  }
  EXPECT_EQ(ProblemText(JobCheck{JobProblem::kInvalidDepth, "jpg"}), "Invalid jpg-bpp value");
  EXPECT_EQ(ProblemText(JobCheck{JobProblem::kInvalidOutputFolder, "/x/"}),
            "Invalid output folder");
  EXPECT_EQ(ProblemText(JobCheck{JobProblem::kEmptyWatermarkImage, ""}), "Invalid watermark image");
}

TEST(ConsoleMessagesTest, RefusedFilesSayWhyWithTheirNumbers) {
  EXPECT_EQ(RefusalText(Refusal{}), "");
  EXPECT_EQ(RefusalText(Refusal{RefusalReason::kNoPixels, 0, 16, 0}),
            "the image of 0 x 16 pixels has no pixels");
  EXPECT_EQ(RefusalText(Refusal{RefusalReason::kBeyondLimits, 65501, 1, 0}),
            "the image of 65501 x 1 pixels is larger than the limit of 65500 pixels a side and "
            "268435456 pixels");
  EXPECT_EQ(RefusalText(Refusal{RefusalReason::kBeyondMemory, 1000, 1000, uint64_t{11} << 20}),
            "the image of 1000 x 1000 pixels would need about 11 MiB, more than half of the "
            "memory");
}

TEST(ConsoleMessagesTest, ProgressCountsRateAndTimeLeft) {
  EXPECT_EQ(FoundProgressText(1234), "Files found: 1234");
  struct Case {
    int64_t done;
    int64_t total;
    std::optional<double> rate;
    std::string text;
  };
  const Case cases[] = {
      {0, 340, std::nullopt, "Files done: 0 of 340, -- files/s, -- left"},
      {0, 340, 0.0, "Files done: 0 of 340, -- files/s, -- left"},
      {12, 340, 4.2, "Files done: 12 of 340, 4.2 files/s, 1:19 left"},  // 78.1 s rounded up
      {12, 340, 0.04, "Files done: 12 of 340, 0.0 files/s, 2:16:40 left"},
      {100, 100000, 9.96, "Files done: 100 of 100000, 10 files/s, 2:47:11 left"},
      {5, 5, 250.0, "Files done: 5 of 5, 250 files/s, 0:00 left"},
      {1, 1000000, 0.001, "Files done: 1 of 1000000, 0.0 files/s, 99:59:59 left"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConversionProgressText(c.done, c.total, c.rate), c.text) << c.text;
  }
}

}  // namespace
}  // namespace quill
