// The one way a front end converts: check the job, then run it. The checks complete the job
// (absolute folders, the conversion type, the output format's run fields, the watermark font)
// and answer with a reason code and the detail its message needs; the run converts the input
// list and reports each file to an observer. Neither makes any text for the user.
#pragma once

#include <cstdint>
#include <string>

#include "engine/conversion_worker.h"
#include "engine/format_registry.h"
#include "settings/job_state.h"
#include "settings/settings.h"

namespace quill {

// Why a job cannot run. The detail of the check says which value was refused where noted.
enum class JobProblem : uint8_t {
  kNone,
  kInvalidInputFile,       // detail: the input path
  kInvalidInputFolder,     // detail: the input folder, absolute
  kInvalidOutputFolder,    // detail: the output folder, absolute
  kInvalidConversionType,  // detail: the conversion type
  kInvalidDepth,           // detail: the conversion type whose depth setting is refused
  kInvalidJpgQuality,
  kInvalidWidth,
  kInvalidHeight,
  kInvalidBrightness,
  kInvalidContrast,
  kInvalidGamma,
  kInvalidWatermarkFont,  // detail: the font name
  kEmptyWatermarkImage,
  kInvalidWatermarkImage,  // detail: the picture's path
};

struct JobCheck {
  JobProblem problem = JobProblem::kNone;
  std::string detail;
  bool ok() const { return problem == JobProblem::kNone; }
};

// Completes an input given as text (the console's -i), held in the job's input base folder. A
// text with an extension names a file: it becomes the current input path and the base folder
// is emptied; the file must exist. Otherwise it names a folder: a relative one is taken below
// the job's working folder; it ends in the separator and must exist. An output folder not given
// becomes the file's folder (the working folder for a file given without one, where the file
// itself is found), or the input folder itself.
JobCheck CheckInputText(JobState& job);

// Checks the job of `run` in a fixed order and completes it for the run, announcing each check
// to the run's observer first: the output folder (made absolute like an input folder, existing;
// it is never created), the conversion type (the first enabled
// output format when empty; an enabled one), the output format's depth setting and the JPEG
// quality, the resize sizes, the colour correction's ranges, and the watermark (its font, made
// into the run's resources, or its picture file). Only the first failing check is reported.
// On success the run fields of the job are filled (FillRunFields).
JobCheck CheckJob(ConversionRun& run);

// The run fields of the job for its conversion type: the library format, the depth setting,
// the save flags and whether the depth is automatic.
void FillRunFields(const Settings& settings, const FormatRegistry& formats, JobState& job);

// Converts the input list of a checked job: resets the progress record (processed 0, no current
// path, result 0, running set), runs the worker on a thread of its own, waits for its end and
// returns the number of converted files. A front end that polls instead starts
// ConversionWorker(run) with TaskThread::Start.
int32_t RunConversion(ConversionRun& run);

}  // namespace quill
