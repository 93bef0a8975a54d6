// Shared by the tests of placeholders, output names and file effects: a fixed time zone, a
// fixed date and a sample job.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "settings/job_state.h"
#include "settings/settings.h"

namespace quill::testing {

// Runs each test in a fixed time zone three hours ahead of UTC without summer time, so that
// local dates and file times have exact expected values.
class LocalTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TZ");
    if (old != nullptr) saved_ = old;
    setenv("TZ", "XST-3", 1);
    tzset();
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

inline constexpr int32_t kZoneOffset = 3 * 3600;

// 2021-03-04 05:06:07 on the local wall clock.
inline constexpr int32_t kFixedDate = 1614834367;

inline JobState SampleJob() {
  JobState job;
  job.current_input_path = "/pics/sub/mY pHOTO.png";
  job.output_folder = "/out/";
  job.conversion_type = "jpg";
  job.output_bit_depth = 24;
  job.image_width = 640;
  job.image_height = 480;
  job.random_number = 4321;
  job.counter = 7;
  return job;
}

inline Settings MaskSettings(std::string mask) {
  Settings settings;
  settings.filename_mask = std::move(mask);
  settings.keep_subfolders = 1;
  return settings;
}

}  // namespace quill::testing
