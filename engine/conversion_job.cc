// The job checks in their order, the run fields of a job, and the run of a checked job.
#include "engine/conversion_job.h"

#include <algorithm>

#include "engine/conversion_observer.h"
#include "engine/save_flags.h"
#include "inputs/add_input_file.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "settings/product.h"

namespace quill {
namespace {

JobCheck Refuse(JobProblem problem, std::string detail = {}) {
  return JobCheck{problem, std::move(detail)};
}

// A folder given by the user, ending in the separator. A relative one is taken from the working
// folder, as every tool started from a shell does, so that "photos/" means the folder below the
// shell's current directory; ".." in it is an ordinary part of the path. When the working folder
// has no name, a relative folder stays relative and the system resolves it.
std::string AbsoluteFolder(std::string folder, const JobState& job) {
  if (platform::IsRelativePath(folder)) {
    if (folder == ".") folder.clear();
    while (folder.starts_with("./")) folder.erase(0, 2);
    folder = job.working_folder + folder;
  }
  return folder.empty() ? std::string("./") : platform::WithFinalSeparator(std::move(folder));
}

// The row of the output format's depth setting ("JPG BPP"), or null for a format without one.
const SettingInfo* DepthSettingRow(std::string_view conversion_type) {
  for (const SettingInfo& row : SettingsTable()) {
    if (row.is_depth && row.format == conversion_type) return &row;
  }
  return nullptr;
}

int64_t DepthSetting(const Settings& settings, std::string_view conversion_type) {
  const SettingInfo* row = DepthSettingRow(conversion_type);
  return row == nullptr ? 0 : GetNumber(settings, *row);
}

class JobChecker {
 public:
  explicit JobChecker(ConversionRun& run) : run_(run), settings_(run.settings), job_(run.job) {}

  JobCheck Check() {
    JobCheck check = CheckOutputFolder();
    if (check.ok()) check = CheckConversionType();
    if (check.ok()) check = CheckOutputFormat();
    if (check.ok()) check = CheckImageSteps();
    if (check.ok()) check = CheckWatermark();
    if (check.ok()) FillRunFields(settings_, run_.formats, job_);
    return check;
  }

 private:
  void Announce(JobCheckStep step) const {
    if (run_.observer != nullptr) run_.observer->OnJobCheck(step);
  }

  JobCheck CheckOutputFolder() {
    Announce(JobCheckStep::kOutputFolder);
    std::string& folder = job_.output_folder;
    folder = AbsoluteFolder(folder, job_);
    if (!platform::FolderExists(folder)) return Refuse(JobProblem::kInvalidOutputFolder, folder);
    return {};
  }

  JobCheck CheckConversionType() {
    const std::vector<std::string>& outputs = EnabledOutputFormats();
    if (job_.conversion_type.empty()) job_.conversion_type = outputs.front();
    Announce(JobCheckStep::kConversionType);
    if (std::find(outputs.begin(), outputs.end(), job_.conversion_type) == outputs.end()) {
      return Refuse(JobProblem::kInvalidConversionType, job_.conversion_type);
    }
    job_.job_input_format = EnabledInputFormats().front();
    return {};
  }

  JobCheck CheckOutputFormat() {
    Announce(JobCheckStep::kOutputDepth);
    const int64_t depth = DepthSetting(settings_, job_.conversion_type);
    if (depth != 0) {
      const std::vector<int> allowed = run_.formats.AllowedDepths(job_.conversion_type);
      if (std::find(allowed.begin(), allowed.end(), depth) == allowed.end()) {
        return Refuse(JobProblem::kInvalidDepth, job_.conversion_type);
      }
    }
    Announce(JobCheckStep::kJpgQuality);
    if (job_.conversion_type == "jpg" &&
        (settings_.jpg_quality < 1 || settings_.jpg_quality > 100)) {
      return Refuse(JobProblem::kInvalidJpgQuality);
    }
    return {};
  }

  JobCheck CheckImageSteps() {
    const Settings& s = settings_;
    if (s.do_image_resize != 0) {
      Announce(JobCheckStep::kWidth);
      if (s.image_width == 0) return Refuse(JobProblem::kInvalidWidth);
      Announce(JobCheckStep::kHeight);
      if (s.image_height == 0) return Refuse(JobProblem::kInvalidHeight);
    }
    if (s.do_image_color_correction != 0) {
      Announce(JobCheckStep::kBrightness);
      if (s.image_brightness < -100 || s.image_brightness > 100) {
        return Refuse(JobProblem::kInvalidBrightness);
      }
      Announce(JobCheckStep::kContrast);
      if (s.image_contrast < -100 || s.image_contrast > 100) {
        return Refuse(JobProblem::kInvalidContrast);
      }
      Announce(JobCheckStep::kGamma);
      // NaN passes neither bound, so it is refused with the out-of-range values.
      if (!(s.image_gamma >= 0.01f && s.image_gamma <= 9.99f)) {
        return Refuse(JobProblem::kInvalidGamma);
      }
    }
    return {};
  }

  JobCheck CheckWatermark() {
    const Settings& s = settings_;
    if (s.do_watermark == WatermarkKind::kText) {
      Announce(JobCheckStep::kWatermarkFont);
      // The font of the run, made once here and kept until the run's resources go.
      if (!run_.resources.LoadWatermarkFont(s)) {
        return Refuse(JobProblem::kInvalidWatermarkFont, s.font);
      }
    } else if (s.do_watermark == WatermarkKind::kImage) {
      Announce(JobCheckStep::kWatermarkImage);
      if (s.image.empty()) return Refuse(JobProblem::kEmptyWatermarkImage);
      if (!platform::FileExists(s.image)) {
        return Refuse(JobProblem::kInvalidWatermarkImage, s.image);
      }
    }
    return {};
  }

  ConversionRun& run_;
  const Settings& settings_;
  JobState& job_;
};

}  // namespace

JobCheck CheckInputText(JobState& job) {
  const std::string input = job.input_base_folder;
  if (!platform::PathExtension(input).empty()) {
    job.current_input_path = input;
    job.input_base_folder.clear();
    if (!platform::FileExists(input)) return Refuse(JobProblem::kInvalidInputFile, input);
    if (job.output_folder.empty()) {
      job.output_folder = platform::PathFolder(input);
    }
    return {};
  }
  job.input_base_folder = AbsoluteFolder(input, job);
  if (!platform::FolderExists(job.input_base_folder)) {
    return Refuse(JobProblem::kInvalidInputFolder, job.input_base_folder);
  }
  if (job.output_folder.empty()) job.output_folder = job.input_base_folder;
  return {};
}

JobCheck CheckJob(ConversionRun& run) { return JobChecker(run).Check(); }

void FillRunFields(const Settings& settings, const FormatRegistry& formats, JobState& job) {
  const OutputFormat* format = formats.FindOutput(job.conversion_type);
  job.output_library_format = format == nullptr ? -1 : format->library_format;
  job.output_bit_depth = static_cast<int32_t>(DepthSetting(settings, job.conversion_type));
  job.output_save_flags = SaveFlags(job.conversion_type, settings);
  job.automatic_depth = job.output_bit_depth == 0 ? 1 : 0;
}

int32_t RunConversion(ConversionRun& run) {
  run.progress.ResetResult();
  RunTask(run.progress, [&run] { ConversionWorker(run); });
  return run.progress.result();
}

}  // namespace quill
