// The console run: checks the job the options describe through the engine, prints the debug
// report as the checks go, collects the input files, converts them and prints the result.
#include "cli/console_run.h"

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "cli/console_messages.h"
#include "cli/console_report.h"
#include "cli/progress_line.h"
#include "engine/conversion_job.h"
#include "engine/conversion_observer.h"
#include "i18n/language_table.h"
#include "inputs/add_input_file.h"
#include "inputs/import_observer.h"
#include "inputs/input_list.h"
#include "inputs/input_tasks.h"
#include "inputs/shard.h"
#include "inputs/task_progress.h"
#include "platform/console.h"
#include "platform/paths.h"
#include "settings/ascii.h"
#include "settings/job_state.h"
#include "settings/settings.h"

namespace quill {
namespace {

// The number of files the import added, as text.
std::string Count(int32_t count) { return std::to_string(count); }

// The debug report comes in sections, each printed just before the check that follows it in
// the report (so that a refused value is the last one shown), the last one after every check.
// Section i precedes the check step i; kNamingSection follows them all.
constexpr int kNamingSection = static_cast<int>(JobCheckStep::kWatermarkImage) + 1;

// A progress line on standard error when it is a terminal, for a run that is neither quiet nor
// printing the debug lines, whose lines the progress line would break up.
std::unique_ptr<ProgressLine> MakeProgressLine(bool quiet, bool debug) {
  if (quiet || debug || !platform::ErrorIsTerminal()) return nullptr;
  return std::make_unique<ProgressLine>(
      ProgressLine::Screen{platform::WriteError, platform::ErrorColumns}, ProgressLine::Clock::now,
      /*redraw_by_itself=*/true);
}

class ConsoleRun : public ConversionObserver, private ImportObserver {
 public:
  ConsoleRun(ConsoleContext& context, RunResources& resources, bool quiet)
      : context_(context),
        settings_(context.settings),
        job_(context.job),
        resources_(resources),
        quiet_(quiet),
        debug_(context.job.run_mode == "DEBUG"),
        progress_line_(MakeProgressLine(quiet_, debug_)) {}

  int Run() {
    Status("General", "Preparing");
    Debug("Input: ", job_.input_base_folder);
    JobCheck check = CheckInputText(job_);
    ConversionRun run{
        settings_, context_.formats, context_.inputs, job_, context_.progress, resources_, this};
    if (check.ok()) check = CheckJob(run);
    if (!check.ok()) {
      EraseProgressLine();
      platform::PrintErrorLine(std::string(kErrorPrefix) + ProblemText(check));
      return kExitError;
    }
    ReportUpTo(kNamingSection);

    Status("General", "Importing");
    const int32_t found = Import();
    Status("Msg", "Import complete", Count(found));
    if (found == 0) {
      Print(Text("Msg", "Conversion is not complete"));
      Print(Text("Msg", "Empty input files"));
      return kExitIncomplete;
    }
    // The files this run is for: those of its shard, less those whose output it finds already
    // there (known only as the run meets them). The result line counts those alone, so that each
    // of N shards, or a run started again, ends with 0 exactly when every file it had to do was
    // done.
    int32_t total = found;
    const Shard shard{job_.shard_number, job_.shard_count};
    if (!shard.whole()) {
      total = static_cast<int32_t>(KeepShard(context_.inputs, job_.input_base_folder, shard));
      if (!quiet_) Print(ShardLine(shard, total, found));
    }
    if (total == 0) {
      // A shard without files has nothing to do, which it did.
      Status("Msg", "Conversion complete");
      Status("Msg", "Files converted", Count(0), Count(0));
      return kExitSuccess;
    }

    Status("General", "Converting");
    if (progress_line_) progress_line_->StartConversion(total);
    const int32_t converted = RunConversion(run);
    total -= skipped_;
    if (converted == 0 && total > 0) {
      Print(Text("Msg", "Conversion is not complete"));
      return kExitIncomplete;
    }
    Status("Msg", "Conversion complete");
    if (skipped_ > 0 && !quiet_) Print(SkippedLine(skipped_));
    Status("Msg", "Files converted", Count(converted), Count(total));
    return converted == total ? kExitSuccess : kExitIncomplete;
  }

  void OnJobCheck(JobCheckStep step) override { ReportUpTo(static_cast<int>(step)); }

  void OnFileStarted(const InputItem& item, int32_t /*number*/) override {
    if (progress_line_) progress_line_->FileStarted(item.path);
    Debug("Processing: ", item.path);
  }

  void OnFileFinished(const FileOutcome& outcome) override {
    if (progress_line_) progress_line_->FileFinished();
    Debug("Saving As: ", outcome.output_path);
    if (outcome.result == ConvertResult::kOutputExists) {
      ++skipped_;
      if (debug_) Print(kSkippedExisting);
      return;
    }
    if (debug_) Print(outcome.converted() ? "OK" : "Not OK");
    if (outcome.refusal) Debug("Refused: ", RefusalText(outcome.refusal));
    if (outcome.result == ConvertResult::kOutputTaken) {
      Debug(kNotWrittenPrefix, TakenText(outcome.earlier_input));
    }
  }

 private:
  std::string Text(std::string_view group, std::string_view key, std::string_view s1 = {},
                   std::string_view s2 = {}) const {
    return FillPlaceholders(LookupText(context_.language, group, key), s1, s2);
  }
  // Every line of the report goes through here: the progress line leaves the screen first, so
  // that a terminal showing both streams never shows a line behind a half one.
  void Print(const std::string& line) const {
    EraseProgressLine();
    platform::PrintLine(line);
  }
  void EraseProgressLine() const {
    if (progress_line_) progress_line_->Erase();
  }
  // On the import task's thread.
  void OnItemAdded(const InputItem& /*item*/) override { progress_line_->FileFound(); }

  void Status(std::string_view group, std::string_view key, std::string_view s1 = {},
              std::string_view s2 = {}) const {
    if (!quiet_) Print(Text(group, key, s1, s2));
  }
  void Debug(std::string_view label, const std::string& value) const {
    if (debug_) Print(std::string(label) + value);
  }
  void Debug(const ReportLine& line) const {
    Debug(line.label, ReportValue(settings_, *FindSetting(line.member)));
  }
  void Debug(std::span<const ReportLine> lines) const {
    for (const ReportLine& line : lines) Debug(line);
  }

  // A watermark's lines: those before its offsets, the offsets, and those after.
  void DebugWatermark(std::span<const ReportLine> head, int32_t x, int32_t y,
                      std::span<const ReportLine> tail) const {
    Debug(head);
    Debug("Watermark offset (x/y): ", std::to_string(x) + "/" + std::to_string(y));
    Debug(tail);
  }

  // Prints the report's sections up to and including `last` that are not printed yet.
  void ReportUpTo(int last) {
    for (; next_section_ <= last; ++next_section_) ReportSection(next_section_);
  }

  void ReportSection(int section) const {
    const Settings& s = settings_;
    switch (section) {
      case static_cast<int>(JobCheckStep::kOutputFolder):
        Debug("Output: ", job_.output_folder);
        break;
      case static_cast<int>(JobCheckStep::kConversionType):
        Debug("Conversion: ", job_.conversion_type);
        break;
      case static_cast<int>(JobCheckStep::kOutputDepth):
        Debug(InputFormatReport(job_.job_input_format));
        Debug(OutputFormatReport(job_.conversion_type));
        break;
      case static_cast<int>(JobCheckStep::kWidth):
        if (s.do_image_rotation != 0) Debug(RotationReport());
        if (s.do_image_resize != 0) {
          Debug("Width: ",
                std::to_string(s.image_width) + " " + ReportValue<&Settings::image_width_unit>(s));
        }
        break;
      case static_cast<int>(JobCheckStep::kHeight):
        if (s.do_image_resize != 0) {
          Debug("Height: ", std::to_string(s.image_height) + " " +
                                ReportValue<&Settings::image_height_unit>(s));
        }
        break;
      case static_cast<int>(JobCheckStep::kBrightness):
        if (s.do_image_resize != 0) Debug(ResizeReport());
        Debug("Flip Horizontal: ", std::to_string(s.do_image_flip_horizontal));
        Debug("Flip Vertical: ", std::to_string(s.do_image_flip_vertical));
        if (s.do_image_color_correction != 0) {
          Debug("Brightness: ", std::to_string(s.image_brightness));
        }
        break;
      case static_cast<int>(JobCheckStep::kContrast):
        if (s.do_image_color_correction != 0) {
          Debug("Contrast: ", std::to_string(s.image_contrast));
        }
        break;
      case static_cast<int>(JobCheckStep::kGamma):
        if (s.do_image_color_correction != 0) {
          Debug("Gamma: ", ReportValue<&Settings::image_gamma>(s));
        }
        break;
      case static_cast<int>(JobCheckStep::kWatermarkFont):
        if (s.do_image_color_correction != 0) Debug("Invert: ", std::to_string(s.image_invert));
        Debug("Greyscale: ", std::to_string(s.do_image_greyscale));
        if (s.do_image_threshold != 0) {
          Debug("Image Threshold: ", std::to_string(s.image_threshold));
        }
        Debug("Frame: ", ReportValue<&Settings::do_frame>(s));
        if (s.do_frame == FrameKind::kSolid) Debug(FrameReport());
        Debug("Watermark: ", ReportValue<&Settings::do_watermark>(s));
        if (s.do_watermark == WatermarkKind::kText) {
          DebugWatermark(TextWatermarkReport(), s.text_x_offset, s.text_y_offset,
                         TextWatermarkTail());
        }
        break;
      case static_cast<int>(JobCheckStep::kWatermarkImage):
        if (s.do_watermark == WatermarkKind::kImage) {
          DebugWatermark(ImageWatermarkReport(), s.image_x_offset, s.image_y_offset,
                         ImageWatermarkTail());
        }
        break;
      case kNamingSection:
        Debug("Filename Mask: ", s.filename_mask);
        Debug("File Timestamp: ", ReportValue<&Settings::file_timestamp>(s));
        if (s.file_timestamp == FileTimestamp::kCustom)
          Debug("Custom Timestamp: ", std::to_string(s.custom_timestamp));
        Debug("Keep Subfolders: ", std::to_string(s.keep_subfolders));
        Debug("Skip Existing Files: ", std::to_string(s.skip_existing_files));
        if (job_.shard_count > 1) {
          Debug("Shard: ", ShardText(Shard{job_.shard_number, job_.shard_count}));
        }
        break;
      default:
        break;
    }
  }

  // Fills the input list and returns the number of files added.
  int32_t Import() {
    TaskProgress& progress = context_.progress;
    InputList& inputs = context_.inputs;
    progress.ResetResult();
    // The input check empties the base folder when the input names a file.
    if (!job_.input_base_folder.empty()) {
      RunImportTask([&] { InputFolderScan(inputs, job_, progress); });
      return progress.result();
    }
    const std::string extension = AsciiLower(platform::PathExtension(job_.current_input_path));
    if (extension == "txt" || extension == "lst") {
      RunImportTask([&] { InputListRead(inputs, job_, progress); });
      return progress.result();
    }
    return AddInputFile(inputs, job_, job_.current_input_path) ? 1 : 0;
  }

  // Runs an import task, with the progress line counting the files it finds.
  void RunImportTask(std::function<void()> task) {
    InputList& inputs = context_.inputs;
    ImportObserver* const earlier = inputs.observer();
    if (progress_line_) {
      inputs.SetObserver(this);
      progress_line_->StartImport();
    }
    RunTask(context_.progress, std::move(task));
    inputs.SetObserver(earlier);
  }

  ConsoleContext& context_;
  Settings& settings_;
  JobState& job_;
  RunResources& resources_;
  const bool quiet_;
  const bool debug_;
  int next_section_ = 0;
  int32_t skipped_ = 0;  // files whose output was there already
  // Only on a terminal; erased before each line printed.
  const std::unique_ptr<ProgressLine> progress_line_;
};

}  // namespace

int RunConsoleJob(ConsoleContext& context, RunResources& resources, bool quiet) {
  return ConsoleRun(context, resources, quiet).Run();
}

}  // namespace quill
