// The job checks: which reason each refused value gets, in which order the checks come and are
// announced, and what a passed check leaves in the job and the run's resources.
#include "engine/conversion_job.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/conversion_observer.h"
#include "tests/support/temp_folder.h"

namespace quill {
namespace {

struct StepRecorder : ConversionObserver {
  std::vector<JobCheckStep> steps;
  void OnJobCheck(JobCheckStep step) override { steps.push_back(step); }
};

class ConversionJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = folder_.MakeFolder("out") + "/";
    Reset();
  }

  // A fresh job of the console's defaults, writing into out/.
  void Reset() {
    ResetSettings(settings_, DefaultsFlavour::kConsole);
    RandomNumbers random(1);
    ResetJobState(job_, random);
    job_.output_folder = out_;
    recorder_.steps.clear();
  }

  JobCheck Check() {
    ConversionRun run{settings_, formats_, inputs_, job_, progress_, resources_, &recorder_};
    return CheckJob(run);
  }

  testing::TempFolder folder_;
  std::string out_;
  Settings settings_;
  JobState job_;
  const FormatRegistry formats_;
  InputList inputs_;
  TaskProgress progress_;
  RunResources resources_;
  StepRecorder recorder_;
};

TEST_F(ConversionJobTest, EachRefusedValueHasItsReasonAndDetail) {
  const struct Case {
    const char* name;
    std::function<void(Settings&, JobState&)> set;
    JobProblem problem;
    std::string detail;
  } cases[] = {
      // ".." is an ordinary part of a relative folder, which is taken from the working folder.
      {"output folder with ..",
       [](Settings&, JobState& j) {
         j.working_folder = "/no/such/";
         j.output_folder = "../x";
       },
       JobProblem::kInvalidOutputFolder, "/no/such/../x/"},
      {"missing output folder", [](Settings&, JobState& j) { j.output_folder = "/no/such/dir"; },
       JobProblem::kInvalidOutputFolder, "/no/such/dir/"},
      {"upper-case type", [](Settings&, JobState& j) { j.conversion_type = "JPG"; },
       JobProblem::kInvalidConversionType, "JPG"},
      {"png is not offered", [](Settings&, JobState& j) { j.conversion_type = "png"; },
       JobProblem::kInvalidConversionType, "png"},
      {"depth", [](Settings& s, JobState&) { s.jpg_bpp = 16; }, JobProblem::kInvalidDepth, "jpg"},
      {"quality 0", [](Settings& s, JobState&) { s.jpg_quality = 0; },
       JobProblem::kInvalidJpgQuality, ""},
      {"quality 101", [](Settings& s, JobState&) { s.jpg_quality = 101; },
       JobProblem::kInvalidJpgQuality, ""},
      {"height alone",
       [](Settings& s, JobState&) {
         s.do_image_resize = 1;
         s.image_height = 600;
       },
       JobProblem::kInvalidWidth, ""},
      {"width alone",
       [](Settings& s, JobState&) {
         s.do_image_resize = 1;
         s.image_width = 600;
       },
       JobProblem::kInvalidHeight, ""},
      {"brightness",
       [](Settings& s, JobState&) {
         s.do_image_color_correction = 1;
         s.image_brightness = -101;
       },
       JobProblem::kInvalidBrightness, ""},
      {"contrast",
       [](Settings& s, JobState&) {
         s.do_image_color_correction = 1;
         s.image_contrast = 101;
       },
       JobProblem::kInvalidContrast, ""},
      {"gamma 10",
       [](Settings& s, JobState&) {
         s.do_image_color_correction = 1;
         s.image_gamma = 10.0f;
       },
       JobProblem::kInvalidGamma, ""},
      {"font taller than any canvas",
       [](Settings& s, JobState&) {
         s.do_watermark = WatermarkKind::kText;
         s.font_size = 30000;
       },
       JobProblem::kInvalidWatermarkFont, "Arial"},
      {"no picture", [](Settings& s, JobState&) { s.do_watermark = WatermarkKind::kImage; },
       JobProblem::kEmptyWatermarkImage, ""},
      {"missing picture",
       [](Settings& s, JobState&) {
         s.do_watermark = WatermarkKind::kImage;
         s.image = "/no/mark.png";
       },
       JobProblem::kInvalidWatermarkImage, "/no/mark.png"},
      // The first failing check is the one reported.
      {"quality before width",
       [](Settings& s, JobState&) {
         s.jpg_quality = 0;
         s.do_image_resize = 1;
       },
       JobProblem::kInvalidJpgQuality, ""},
  };
  for (const Case& c : cases) {
    Reset();
    c.set(settings_, job_);
    const JobCheck check = Check();
    EXPECT_EQ(check.problem, c.problem) << c.name;
    EXPECT_EQ(check.detail, c.detail) << c.name;
  }
}

TEST_F(ConversionJobTest, ValuesAtTheEdgesPass) {
  settings_.jpg_quality = 1;
  settings_.jpg_bpp = 8;
  settings_.do_image_color_correction = 1;
  settings_.image_gamma = 0.01f;
  settings_.image_brightness = 100;
  settings_.image_contrast = -100;
  EXPECT_TRUE(Check().ok());
}

TEST_F(ConversionJobTest, ChecksAreAnnouncedInOrderAndOnlyForWhatIsOn) {
  ASSERT_TRUE(Check().ok());
  EXPECT_EQ(recorder_.steps,
            (std::vector<JobCheckStep>{JobCheckStep::kOutputFolder, JobCheckStep::kConversionType,
                                       JobCheckStep::kOutputDepth, JobCheckStep::kJpgQuality}));

  Reset();
  settings_.do_image_resize = 1;
  settings_.image_width = settings_.image_height = 50;
  settings_.do_image_color_correction = 1;
  settings_.do_watermark = WatermarkKind::kText;
  ASSERT_TRUE(Check().ok());
  EXPECT_EQ(recorder_.steps,
            (std::vector<JobCheckStep>{JobCheckStep::kOutputFolder, JobCheckStep::kConversionType,
                                       JobCheckStep::kOutputDepth, JobCheckStep::kJpgQuality,
                                       JobCheckStep::kWidth, JobCheckStep::kHeight,
                                       JobCheckStep::kBrightness, JobCheckStep::kContrast,
                                       JobCheckStep::kGamma, JobCheckStep::kWatermarkFont}));

  // A refused check is the last one announced.
  Reset();
  settings_.do_watermark = WatermarkKind::kImage;
  settings_.jpg_quality = 0;
  EXPECT_EQ(Check().problem, JobProblem::kInvalidJpgQuality);
  EXPECT_EQ(recorder_.steps.back(), JobCheckStep::kJpgQuality);
}

TEST_F(ConversionJobTest, APassedCheckCompletesTheJobForTheRun) {
  settings_.do_watermark = WatermarkKind::kText;
  job_.output_folder = "./out";  // relative: below the working folder
  job_.working_folder = folder_ / "";
  ASSERT_TRUE(Check().ok());
  EXPECT_EQ(job_.output_folder, out_);
  EXPECT_EQ(job_.conversion_type, "jpg");
  EXPECT_EQ(job_.job_input_format, "png");
  EXPECT_EQ(job_.output_library_format, FIF_JPEG);
  EXPECT_EQ(job_.output_bit_depth, 0);
  EXPECT_EQ(job_.automatic_depth, 1);
  EXPECT_EQ(job_.output_save_flags, 95 | JPEG_SUBSAMPLING_444);
  ASSERT_NE(resources_.watermark_font(), nullptr);
}

TEST_F(ConversionJobTest, AnInputTextNamesAFileOrAFolder) {
  folder_.MakeFolder("in");
  const std::string photo = folder_.MakeFile("in/photo.png");
  const std::string in = folder_ / "in/";
  // Relative folders are taken from the working folder, ".." and all.
  const std::string work = folder_.MakeFolder("work") + "/";
  const struct {
    std::string input;
    JobProblem problem;
    std::string base_folder, input_path, output_folder;
  } cases[] = {
      {photo, JobProblem::kNone, "", photo, in},
      {folder_ / "in", JobProblem::kNone, in, "", in},
      {folder_ / "in/missing.png", JobProblem::kInvalidInputFile, "", folder_ / "in/missing.png",
       ""},
      {"../in", JobProblem::kNone, work + "../in/", "", work + "../in/"},
      {"./../in/", JobProblem::kNone, work + "../in/", "", work + "../in/"},
      {".", JobProblem::kNone, work, "", work},
      {"../missing", JobProblem::kInvalidInputFolder, work + "../missing/", "", ""},
      {folder_ / "in/photo.png/README", JobProblem::kInvalidInputFolder,
       folder_ / "in/photo.png/README/", "", ""},
  };
  for (const auto& c : cases) {
    JobState job;
    job.working_folder = work;
    job.input_base_folder = c.input;
    EXPECT_EQ(CheckInputText(job).problem, c.problem) << c.input;
    EXPECT_EQ(job.input_base_folder, c.base_folder) << c.input;
    EXPECT_EQ(job.current_input_path, c.input_path) << c.input;
    EXPECT_EQ(job.output_folder, c.output_folder) << c.input;
  }
  // An output folder that was given stays as given.
  JobState job;
  job.input_base_folder = photo;
  job.output_folder = "elsewhere";
  EXPECT_TRUE(CheckInputText(job).ok());
  EXPECT_EQ(job.output_folder, "elsewhere");
}

}  // namespace
}  // namespace quill
