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
  EXPECT_EQ(ProblemText(JobCheck{JobProblem::kEmptyWatermarkImage, ""}),
            "Invalid watermark image");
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

}  // namespace
}  // namespace quill
