// Tests of the placeholders: their values in masks and texts, and the dates they read.
#include "engine/placeholders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/naming_test_support.h"
#include "engine/output_name.h"
#include "platform/dates.h"

namespace quill {
namespace {

using std::chrono::seconds;
using std::chrono::sys_seconds;
using testing::kFixedDate;
using testing::kZoneOffset;
using testing::LocalTimeTest;
using testing::MaskSettings;
using testing::SampleJob;

// Checks that kFixedDate splits into 2021-03-04 05:06:07, the wall-clock time that every date
// expectation below (such as "20210304_050607") rests on.
TEST(PlaceholdersTest, FixedDateIsTheExpectedWallClock) {
  const platform::DateFields d = platform::SplitDate(kFixedDate);
  EXPECT_EQ(d.year, 2021);
  EXPECT_EQ(d.month, 3);
  EXPECT_EQ(d.day, 4);
  EXPECT_EQ(d.hour, 5);
  EXPECT_EQ(d.minute, 6);
  EXPECT_EQ(d.second, 7);
}

// An empty mask gives "%filename%.%ext%"; placeholders match in any letter case; an unknown
// "%foo%" and an unclosed "%n" stay as text. The mask's own letters are lower-cased before
// expansion ("IMG_" becomes "img_"), but values keep their case ("mY pHOTO").
TEST(PlaceholdersTest, MasksGiveTheirNames) {
  struct Case {
    const char* mask;
    const char* name;
  };
  const Case cases[] = {
      {"", "mY pHOTO.jpg"},
      {"%filename%.%ext%", "mY pHOTO.jpg"},
      {"%FILENAME%.%EXT%", "mY pHOTO.jpg"},
      {"%filename[u]%", "MY PHOTO"},
      {"%filename[l]%", "my photo"},
      {"%filename[t]%", "My photo"},
      {"%FiLeNaMe[T]%", "My photo"},
      {"%ext%-%ext[u]%-%ext[t]%", "jpg-JPG-Jpg"},
      {"%EXT[U]%", "JPG"},
      {"%yyyy%%mm%%dd%_%hh%%ii%%ss%", "20210304_050607"},
      {"%bpp%_%width%x%height%", "24_640x480"},
      {"%rnd%_%n%", "04321_00007"},
      {"IMG_%n%.%ext%", "img_00007.jpg"},
      {"%n%-%N%-%n%", "00007-00007-00007"},
      {"%foo%%n", "%foo%%n"},
      {"Ärger_%n%", "ärger_00007"},  // literal text of the mask is lower-cased
  };
  // One job serves all cases, since none of them changes it.
  const JobState job = SampleJob();
  for (const Case& c : cases) {
    EXPECT_EQ(OutputFileName(MaskSettings(c.mask), job, kFixedDate), c.name) << c.mask;
  }
}

// The stem drops the folder and only the last extension: "photo.2019.png" gives "photo.2019", and
// "end." gives "end".
TEST(PlaceholdersTest, FileNamesBecomeNames) {
  struct Case {
    const char* input;
    const char* mask;
    const char* name;
  };
  // For "x%filename%" under "%filename[u]%", the inserted "%FILENAME%" stays because "%filename%"
  // comes earlier in the order; in "b%ext%" the inserted "%ext%" comes later, so it becomes "jpg".
  const Case cases[] = {
      {"/in/photo.2019.png", "", "photo.2019.jpg"},
      {"/in/Beach.PNG", "", "Beach.jpg"},
      {"/in/noext", "%filename%.%ext%", "noext.jpg"},
      {"/in/end.", "", "end.jpg"},
      {"relative.png", "%filename%", "relative"},
      // Placeholders that a file name brings in are replaced when they come later in the order,
      // and a value is never searched again for the placeholder it replaced.
      {"/in/a%n%.png", "", "a00001.jpg"},
      {"/in/a%N%.png", "", "a00001.jpg"},
      {"/in/b%ext%.png", "", "bjpg.jpg"},
      {"/in/x%filename%.png", "%filename%", "x%filename%"},
      {"/in/x%filename%.png", "%filename[u]%", "X%FILENAME%"},
      // Letters beyond ASCII change case too; bytes that are not UTF-8 stay as they are.
      {"/in/éCOLE.png", "%filename[t]%", "École"},
      {"/in/ärger.png", "%filename[u]%", "ÄRGER"},
      {"/in/ĀŁÓDŹ.png", "%filename[l]%", "āłódź"},
      {"/in/āłódźÿ.png", "%filename[u]%", "ĀŁÓDŹŸ"},
      {"/in/пРИВЕТ.png", "%filename[t]%", "Привет"},
      {"/in/ΆΛΦΑ.png", "%filename[l]%", "άλφα"},
      {"/in/\xFF\x41.png", "%filename[l]%", "\xFF\x61"},
      {"/in/\xC3\x41.png", "%filename[l]%", "\xC3\x61"},
  };
  for (const Case& c : cases) {
    JobState job = SampleJob();
    job.current_input_path = c.input;
    // Counter 1 makes a "%n%" brought in by the file name show as "00001".
    job.counter = 1;
    EXPECT_EQ(OutputFileName(MaskSettings(c.mask), job, kFixedDate), c.name) << c.input;
  }
}

// FiveCharacters fills with zeros on the left, then keeps the leftmost five: 42 gives "00042", and
// 123456 gives "12345".
TEST(PlaceholdersTest, NumbersAreFilledToFiveCharacters) {
  struct Case {
    int32_t number;
    const char* text;
  };
  const Case cases[] = {
      {1, "00001"}, {42, "00042"}, {99999, "99999"}, {123456, "12345"}, {100000, "10000"}};
  for (const Case& c : cases) {
    JobState job = SampleJob();
    job.counter = c.number;
    job.random_number = c.number;
    EXPECT_EQ(OutputFileName(MaskSettings("%n%"), job, kFixedDate), c.text) << c.number;
    EXPECT_EQ(OutputFileName(MaskSettings("%rnd%"), job, kFixedDate), c.text) << c.number;
  }
}

// Unlike OutputFileName, ExpandPlaceholders does not lower-case the text, and "%eol%" is no
// filename placeholder, so it is left for a separate ReplacePlaceholder call.
TEST(PlaceholdersTest, ExpansionKeepsTheCaseOfTheText) {
  PlaceholderValues values = PlaceholderValuesFor(SampleJob(), kFixedDate);
  EXPECT_EQ(ExpandPlaceholders("Photo %FILENAME% (%Width%x%HEIGHT%)%eol%By Me", values),
            "Photo mY pHOTO (640x480)%eol%By Me");
  EXPECT_EQ(ReplacePlaceholder("a%EOL%b%eol%", "%eol%", "\n"), "a\nb\n");
  EXPECT_EQ(FilenamePlaceholders().size(), 18u);
  EXPECT_EQ(FilenamePlaceholders().front(), "%filename%");
  EXPECT_EQ(FilenamePlaceholders().back(), "%n%");
}

// The overloads without a date read the local clock in the current time zone.
TEST_F(LocalTimeTest, DatePlaceholdersFollowTheLocalClock) {
  // The expected text adds kZoneOffset seconds to the system clock's UTC second, so it assumes the
  // fixture's zone has that offset.
  const Settings settings = MaskSettings("%yyyy%-%mm%-%dd% %hh%:%ii%:%ss%");
  const JobState job = SampleJob();
  // A name taken across a change of second cannot be predicted from a single reading, so up to
  // five attempts are made.
  for (int attempt = 0; attempt < 5; ++attempt) {
    const auto before = std::chrono::floor<seconds>(std::chrono::system_clock::now());
    const std::string name = OutputFileName(settings, job);
    const auto after = std::chrono::floor<seconds>(std::chrono::system_clock::now());
    if (before != after) continue;  // the second changed meanwhile: try again
    // Flooring the local time to days gives the date; the remainder gives hours, minutes and
    // seconds.
    const sys_seconds local = before + seconds(kZoneOffset);
    const auto day = std::chrono::floor<std::chrono::days>(local);
    const std::chrono::year_month_day ymd(day);
    const std::chrono::hh_mm_ss<seconds> time(local - day);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%04d-%02u-%02u %02d:%02d:%02d", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    // The system's seconds clock may still show the second before, for a few milliseconds
    // after the fine clock has passed into the next one.
    const sys_seconds previous_local = local - seconds(1);
    const auto previous_day = std::chrono::floor<std::chrono::days>(previous_local);
    const std::chrono::year_month_day previous_ymd(previous_day);
    const std::chrono::hh_mm_ss<seconds> previous_time(previous_local - previous_day);
    char previous[64];
    std::snprintf(previous, sizeof previous, "%04d-%02u-%02u %02d:%02d:%02d",
                  int(previous_ymd.year()), unsigned(previous_ymd.month()),
                  unsigned(previous_ymd.day()), int(previous_time.hours().count()),
                  int(previous_time.minutes().count()), int(previous_time.seconds().count()));
    EXPECT_TRUE(name == expected || name == previous) << name << " at " << expected;
    // The path overload puts the same name below the sample job's "/out/" folder.
    EXPECT_EQ(OutputPath(settings, job), "/out/" + name);
    return;
  }
  // Reached only when every attempt straddled a change of second.
  FAIL() << "the clock never stayed within one second";
}

}  // namespace
}  // namespace quill
