// What a conversion tells its front end as it goes: the checks of the job as each is about to
// be made, and each file as its turn starts and ends. The console prints its debug report from
// these; the desktop posts them to its window. Nothing here is text for the user: a front end
// says each event in its own words.
#pragma once

#include <cstdint>
#include <string>

#include "engine/convert_image.h"
#include "engine/limits.h"
#include "inputs/input_list.h"

namespace quill {

// The checks of a job in the order CheckJob makes them. Each is announced before it is made,
// so that a report of the job can show the values the check is about to judge.
enum class JobCheckStep {
  kOutputFolder,    // the output folder, filled in and not yet made absolute
  kConversionType,  // the conversion type, filled in
  kOutputDepth,     // the output format's depth setting
  kJpgQuality,
  kWidth,  // only with the resize step on
  kHeight,
  kBrightness,  // only with colour correction on
  kContrast,
  kGamma,
  kWatermarkFont,   // only with a text watermark
  kWatermarkImage,  // only with a picture watermark
};

// How one file's turn ended.
struct FileOutcome {
  std::string input_path;
  std::string output_path;  // empty when no output path was made
  ConvertResult result = ConvertResult::kNotLoaded;
  Refusal refusal;            // set when the limits refused the file before decoding
  std::string earlier_input;  // kOutputTaken: the input of this run whose output it is
  bool converted() const { return result == ConvertResult::kConverted; }
};

class ConversionObserver {
 public:
  virtual ~ConversionObserver() = default;
  // On the thread that checks the job.
  virtual void OnJobCheck(JobCheckStep /*step*/) {}
  // On the run's own thread, in list order: `number` counts the files started, from 1.
  virtual void OnFileStarted(const InputItem& /*item*/, int32_t /*number*/) {}
  virtual void OnFileFinished(const FileOutcome& /*outcome*/) {}
};

}  // namespace quill
