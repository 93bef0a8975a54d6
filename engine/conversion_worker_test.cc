// The conversion run over a list of good and broken files: order, counts, counters, the events
// an observer hears, subfolders and the cooperative stop.
#include "engine/conversion_worker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/conversion_job.h"
#include "engine/conversion_observer.h"
#include "engine/image_library.h"
#include "engine/test_images.h"
#include "inputs/add_input_file.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// Writes down each file's events as lines, in the order they come, and asks for a stop at the
// first file's start when told to.
class RecordingObserver : public ConversionObserver {
 public:
  explicit RecordingObserver(TaskProgress& progress) : progress_(progress) {}
  void OnFileStarted(const InputItem& item, int32_t number) override {
    lines.push_back("Processing: " + item.path);
    numbers.push_back(number);
    if (stop_at_first) progress_.RequestStop();
  }
  void OnFileFinished(const FileOutcome& outcome) override {
    lines.push_back("Saving As: " + outcome.output_path);
    lines.push_back(outcome.converted() ? "OK" : "Not OK");
    outcomes.push_back(outcome);
  }

  std::vector<std::string> lines;
  std::vector<FileOutcome> outcomes;
  std::vector<int32_t> numbers;
  bool stop_at_first = false;

 private:
  TaskProgress& progress_;
};

class ConversionWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiseImageLibrary();
    ResetSettings(settings_, DefaultsFlavour::kConsole);
    ResetJobState(job_, resources_->random_numbers());
    inputs_.SetAcceptedExtensions({"png"});
    out_ = folder_.MakeFolder("out") + "/";
    job_.input_base_folder = folder_.MakeFolder("in") + "/";
    job_.output_folder = out_;
    job_.conversion_type = "jpg";
    FillRunFields(settings_, formats_, job_);
    job_.worker_count = 1;  // the single worker; several at once are compared with it below
  }

  // New resources for the next run, with the font of a text watermark when one is on.
  void NewResources(uint32_t seed) {
    resources_ = std::make_unique<RunResources>(seed);
    if (settings_.do_watermark == WatermarkKind::kText) {
      ASSERT_TRUE(resources_->LoadWatermarkFont(settings_));
    }
  }

  // Adds a good PNG, or a file that only claims to be one.
  void Add(const std::string& name, bool good = true) {
    const std::string path = job_.input_base_folder + name;
    fs::create_directories(fs::path(path).parent_path());
    if (good) {
      ASSERT_TRUE(testing::SavePng(testing::MakeTestImage(testing::TestKind::kRgb24), path));
    } else {
      testing::WriteFile(path, "not a png at all");
    }
    ASSERT_TRUE(AddInputFile(inputs_, job_, path));
  }

  int32_t Run() {
    ConversionRun run{settings_,
                      formats_,
                      inputs_,
                      job_,
                      progress_,
                      *resources_,
                      observed_ ? &observer_ : nullptr};
    return RunConversion(run);
  }

  std::set<std::string> Outputs() const {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(out_)) {
      if (entry.is_regular_file()) names.insert(entry.path().string().substr(out_.size()));
    }
    return names;
  }

  testing::TempFolder folder_;
  std::string out_;
  Settings settings_;
  JobState job_;
  InputList inputs_;
  TaskProgress progress_;
  const FormatRegistry formats_;
  std::unique_ptr<RunResources> resources_ = std::make_unique<RunResources>();
  RecordingObserver observer_{progress_};
  bool observed_ = true;
  std::vector<std::string>& lines_ = observer_.lines;
};

TEST_F(ConversionWorkerTest, ConvertsInListOrderAndNumbersOnlyTheSuccesses) {
  settings_.filename_mask = "%n%_%filename%.%ext%";
  job_.counter = 1;
  Add("a.png");
  Add("broken.png", false);
  Add("c.png");
  Add("d.png", false);
  Add("e.png");
  EXPECT_EQ(Run(), 3);
  EXPECT_EQ(progress_.result(), 3);
  EXPECT_EQ(progress_.processed(), 5);
  EXPECT_EQ(job_.counter, 4);

  // The events follow the list's own order; a failed file takes no number.
  std::vector<std::string> expected;
  std::set<std::string> expected_outputs;
  int32_t counter = 1;
  for (const InputItem& item : inputs_) {
    const std::string name = fs::path(item.path).stem().string();
    expected.push_back("Processing: " + item.path);
    if (name == "broken" || name == "d") {
      expected.push_back("Saving As: ");
      expected.push_back("Not OK");
    } else {
      const std::string output = "0000" + std::to_string(counter++) + "_" + name + ".jpg";
      expected.push_back("Saving As: " + out_ + output);
      expected.push_back("OK");
      expected_outputs.insert(output);
    }
  }
  EXPECT_EQ(lines_, expected);
  EXPECT_EQ(observer_.numbers, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Outputs(), expected_outputs);
  EXPECT_EQ(progress_.current_path(), expected.rbegin()[2].substr(12));
}

TEST_F(ConversionWorkerTest, AllFailingLeavesCountersAndRandomNumberAlone) {
  Add("x.png", false);
  Add("y.png", false);
  const int32_t random_before = job_.random_number;
  const int32_t counter_before = job_.counter;
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(progress_.processed(), 2);
  EXPECT_EQ(job_.random_number, random_before);
  EXPECT_EQ(job_.counter, counter_before);
  EXPECT_TRUE(Outputs().empty());
}

TEST_F(ConversionWorkerTest, StopDuringTheFirstFileFinishesThatFile) {
  Add("a.png");
  Add("b.png");
  Add("c.png");
  observer_.stop_at_first = true;
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(progress_.processed(), 1);
  EXPECT_EQ(Outputs().size(), 1u);
  EXPECT_EQ(lines_.size(), 3u);
}

TEST_F(ConversionWorkerTest, FilesThatVanishOrShrinkAfterTheImportAreNotConverted) {
  Add("gone.png");
  Add("shrunk.png");
  Add("kept.png");
  fs::remove(job_.input_base_folder + "gone.png");
  fs::resize_file(job_.input_base_folder + "shrunk.png", 40);
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(progress_.processed(), 3);
  EXPECT_EQ(Outputs(), std::set<std::string>{"kept.jpg"});
}

TEST_F(ConversionWorkerTest, KeepSubfoldersMirrorsTheInputTree) {
  settings_.keep_subfolders = 1;
  Add("top.png");
  Add("2019/May/deep.png");
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(Outputs(), (std::set<std::string>{"top.jpg", "2019/May/deep.jpg"}));
}

// Seconds since 1970 of a file's last write, as the system's own tool reads it.
int64_t StatTime(const std::string& path) {
  return std::stoll(testing::RunProgram({"stat", "-c", "%Y", path}).out);
}

TEST_F(ConversionWorkerTest, TimeStampsAreGivenToEachWrittenFile) {
  setenv("TZ", "UTC0", 1);
  tzset();
  Add("a.png");
  Add("b.png");
  settings_.file_timestamp = FileTimestamp::kCustom;  // CUSTOM
  settings_.custom_timestamp = 1262347200;            // 2010-01-01 12:00:00
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(StatTime(out_ + "a.jpg"), 1262347200);
  EXPECT_EQ(StatTime(out_ + "b.jpg"), 1262347200);

  settings_.file_timestamp = FileTimestamp::kOriginal;  // ORIGINAL
  testing::RunProgram({"touch", "-d", "@1000000000", job_.input_base_folder + "a.png"});
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(StatTime(out_ + "a.jpg"), 1000000000);
  EXPECT_EQ(StatTime(out_ + "b.jpg"), StatTime(job_.input_base_folder + "b.png"));
  unsetenv("TZ");
  tzset();
}

TEST_F(ConversionWorkerTest, RunsWithoutAnObserver) {
  observed_ = false;
  Add("a.png");
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(ConversionWorkerTest, ResultIsThisRunsCount) {
  Add("a.png");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Run(), 1);
}

// Two inputs that name one output: the first in list order writes it, a later one is not
// written and says whose output it is; a file that failed takes no name. The same for one worker
// and several, and through a folder linked below the output folder.
TEST_F(ConversionWorkerTest, AnOutputBelongsToTheFirstFileThatNamesIt) {
  struct File {
    std::string name;    // below the input folder
    bool good;           // a PNG, or a file that fails to load
    std::string output;  // which output it names, as the test works it out
  };
  struct Case {
    std::string mask;
    std::vector<File> files;
    bool linked_folder = false;  // "x/" below the output folder is the output folder itself
  };
  const Case cases[] = {
      {"%filename[l]%.%ext%",
       {{"a.png", true, "a.jpg"}, {"A.PNG", true, "a.jpg"}, {"b.png", true, "b.jpg"}}},
      {"same.%ext%",
       {{"p.png", true, "same"},
        {"broken.png", false, "same"},
        {"q.png", true, "same"},
        {"r.png", true, "same"}}},
      // A name that needs the converted image is claimed when the file is written.
      {"%width%.%ext%", {{"p.png", true, "64.jpg"}, {"q.png", true, "64.jpg"}}},
      {"%filename%.%ext%", {{"a.png", true, "a.jpg"}, {"x/a.png", true, "a.jpg"}}, true},
  };
  for (const Case& c : cases) {
    for (const int workers : {1, 3}) {
      SCOPED_TRACE(c.mask + " with " + std::to_string(workers) + " workers");
      fs::remove_all(job_.input_base_folder);
      fs::remove_all(out_);
      fs::create_directories(out_);
      inputs_.Clear();
      observer_.outcomes.clear();
      settings_.filename_mask = c.mask;
      settings_.keep_subfolders = c.linked_folder ? 1 : 0;
      if (c.linked_folder) fs::create_directory_symlink(".", out_ + "x");
      std::map<std::string, const File*> by_path;
      for (const File& file : c.files) {
        Add(file.name, file.good);
        by_path[job_.input_base_folder + file.name] = &file;
      }
      job_.worker_count = workers;

      // In list order: the first good file of an output writes it, every later file of it is
      // refused; a bad file before that fails to load.
      std::map<std::string, std::string> owners;
      std::vector<std::pair<ConvertResult, std::string>> expected;
      int32_t expected_converted = 0;
      for (const InputItem& item : inputs_) {
        const File& file = *by_path.at(item.path);
        const std::string owner = owners[file.output];
        if (!owner.empty()) {
          expected.push_back({ConvertResult::kOutputTaken, owner});
        } else if (!file.good) {
          expected.push_back({ConvertResult::kNotLoaded, ""});
        } else {
          owners[file.output] = item.path;
          expected.push_back({ConvertResult::kConverted, ""});
          ++expected_converted;
        }
      }
      EXPECT_EQ(Run(), expected_converted);
      ASSERT_EQ(observer_.outcomes.size(), expected.size());
      for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(observer_.outcomes[i].result, expected[i].first) << i;
        EXPECT_EQ(observer_.outcomes[i].earlier_input, expected[i].second) << i;
      }
      EXPECT_EQ(Outputs().size(), owners.size());
    }
  }
}

// Everything a run leaves behind: the observed events, the counts, the counters and each written
// file with its bytes and time stamp.
struct RunRecord {
  int32_t converted = 0;
  int32_t processed = 0;
  int32_t counter = 0;
  int32_t random_number = 0;
  std::vector<std::string> lines;
  std::map<std::string, std::pair<std::string, int64_t>> files;
  bool operator==(const RunRecord&) const = default;
};

class SeveralWorkersTest : public ConversionWorkerTest {
 protected:
  RunRecord RunWith(int workers) {
    fs::remove_all(out_);
    fs::create_directories(out_);
    lines_.clear();
    job_.worker_count = workers;
    job_.counter = 1;
    NewResources(7);
    job_.random_number = resources_->random_numbers().Draw();
    RunRecord record;
    record.converted = Run();
    record.processed = progress_.processed();
    record.counter = job_.counter;
    record.random_number = job_.random_number;
    record.lines = lines_;
    for (const std::string& name : Outputs()) {
      record.files[name] = {testing::ReadFile(out_ + name), StatTime(out_ + name)};
    }
    return record;
  }
};

TEST_F(SeveralWorkersTest, GiveWhatOneWorkerGives) {
  setenv("TZ", "UTC0", 1);
  tzset();
  settings_.keep_subfolders = 1;
  settings_.filename_mask = "%filename%-%n%-%rnd%.%ext%";
  settings_.file_timestamp = FileTimestamp::kCustom;
  settings_.custom_timestamp = 1262347200;
  // The frame and the watermark are drawn once and shared by the workers.
  settings_.do_frame = FrameKind::kSolid;
  settings_.solid_left = 3;
  settings_.do_watermark = WatermarkKind::kText;
  settings_.text = "Sample";
  for (int i = 0; i < 12; ++i) {
    Add("photo" + std::to_string(i) + ".png");
    if (i % 4 == 1) Add("broken" + std::to_string(i) + ".png", false);
  }
  Add("2019/May/deep.png");
  const RunRecord one = RunWith(1);
  ASSERT_EQ(one.converted, 13);
  EXPECT_EQ(one.processed, 16);
  for (const int workers : {2, 4, 7}) EXPECT_TRUE(RunWith(workers) == one) << workers;
  unsetenv("TZ");
}

TEST_F(SeveralWorkersTest, AWatermarkShowingTheCounterConvertsOneAtATime) {
  settings_.do_watermark = WatermarkKind::kText;
  settings_.text = "No. %N%";
  settings_.file_timestamp =
      FileTimestamp::kCustom;  // a fixed time stamp: the write time differs between runs
  settings_.custom_timestamp = 1262347200;
  for (int i = 0; i < 4; ++i) Add("p" + std::to_string(i) + ".png");
  const RunRecord one = RunWith(1);
  EXPECT_EQ(one.converted, 4);
  // The numbers differ from file to file, so each file was drawn after the one before it.
  EXPECT_TRUE(RunWith(4) == one);
}

// A run started again after one that ended half way, with existing files skipped: the files
// whose output is there are left as they are (bytes and time), the others are converted, and
// the counter runs on through the skipped ones, so the names are those of one whole run.
TEST_F(SeveralWorkersTest, SkippingExistingFilesConvertsOnlyTheRest) {
  setenv("TZ", "UTC0", 1);
  tzset();
  for (int i = 0; i < 9; ++i) Add("p" + std::to_string(i) + ".png");
  // The counter is known when a file's turn comes; the width only once it is converted.
  for (const std::string mask : {"%n%-%filename%.%ext%", "%filename%-%width%.%ext%"}) {
    settings_.filename_mask = mask;
    settings_.skip_existing_files = 0;
    settings_.file_timestamp = FileTimestamp::kCustom;
    settings_.custom_timestamp = 1262347200;
    const RunRecord whole = RunWith(1);
    ASSERT_EQ(whole.converted, 9);
    for (const int workers : {1, 4}) {
      SCOPED_TRACE(mask + " with " + std::to_string(workers) + " workers");
      // Four outputs of a run that ended early (with the counter in the mask, those of the
      // first four files; otherwise four chosen by name, among the others in list order).
      RunWith(1);
      int k = 0;
      for (const std::string& name : Outputs()) {
        if (k++ >= 4) fs::remove(out_ + name);
      }
      const std::set<std::string> left = Outputs();
      ASSERT_EQ(left.size(), 4u);

      settings_.skip_existing_files = 1;
      settings_.custom_timestamp = 1300000000;  // shows which files were written again
      lines_.clear();
      observer_.outcomes.clear();
      job_.worker_count = workers;
      job_.counter = 1;
      NewResources(7);
      job_.random_number = resources_->random_numbers().Draw();
      EXPECT_EQ(Run(), 5);
      EXPECT_EQ(job_.counter, 10);
      int skipped = 0;
      for (const FileOutcome& outcome : observer_.outcomes) {
        const std::string name = outcome.output_path.substr(out_.size());
        if (left.count(name) != 0) {
          EXPECT_EQ(outcome.result, ConvertResult::kOutputExists) << name;
          EXPECT_EQ(StatTime(outcome.output_path), 1262347200) << name;
          ++skipped;
        } else {
          EXPECT_EQ(outcome.result, ConvertResult::kConverted) << name;
          EXPECT_EQ(StatTime(outcome.output_path), 1300000000) << name;
        }
      }
      EXPECT_EQ(skipped, 4);
      // Every file, named and written as in the whole run.
      ASSERT_EQ(Outputs().size(), whole.files.size());
      for (const auto& [name, file] : whole.files) {
        EXPECT_EQ(testing::ReadFile(out_ + name), file.first) << name;
      }
      settings_.skip_existing_files = 0;
      settings_.custom_timestamp = 1262347200;
    }
  }
  unsetenv("TZ");
}

TEST_F(SeveralWorkersTest, AStopFinishesTheFilesInProgressAndLeavesOnlyWholeFiles) {
  for (int i = 0; i < 20; ++i) Add("p" + std::to_string(i) + ".png");
  job_.worker_count = 4;
  observer_.stop_at_first = true;
  const int32_t converted = Run();
  EXPECT_GE(converted, 1);
  EXPECT_LT(converted, 20);
  EXPECT_EQ(progress_.processed(), converted);
  const std::set<std::string> outputs = Outputs();
  EXPECT_EQ(outputs.size(), static_cast<size_t>(converted));
  for (const std::string& name : outputs) {
    EXPECT_TRUE(testing::DecodeJpeg(out_ + name).has_value()) << name;
  }
}

}  // namespace
}  // namespace quill
