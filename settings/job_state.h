// The state of the current job that is not kept between runs: paths of the job, the output
// format data of the run, the filename-mask counters and a few front-end requests.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace quill {

struct JobState {
  // Reset with every new job.
  std::string program_folder;            // folder of the program file, ending in the separator
  std::string working_folder;            // the current directory, ending in the separator: the
                                         // base of relative input and output folders
  std::string current_input_path;        // the -i file; while converting, the file in work
  std::string input_base_folder;         // the -i text until classified; then the folder whose
                                         // subfolders the output mirrors
  std::string current_relative_folder;   // subfolder of the file in work below the base folder
  std::string current_output_path;       // the file being written
  std::string output_folder;             // receives the output files
  int32_t random_number = 1;             // 1 to 99999, a filename mask placeholder
  int32_t counter = 1;                   // running number, a filename mask placeholder
  std::string job_input_format;          // input format whose load options the report shows
  int32_t source_bit_depth = 0;          // bit depth of the image being converted
  int32_t output_library_format = 0;     // the image library's number of the output format
  std::string conversion_type;           // output extension of the job
  int32_t output_bit_depth = 0;          // the output format's BPP setting for the job
  int32_t output_save_flags = 0;         // the library's save flags for the job
  int8_t automatic_depth = 0;            // 1 when output_bit_depth is 0
  int32_t theme_reload_request = 0;      // 0 none, 1 everything, 2 the toolbar images only
  int8_t console_flag = 0;               // 1 when the console mode runs a conversion (-i)
  int8_t preferences_start_section = 0;  // section the preferences dialog opens with
  int32_t worker_count = 0;              // files converted at once: 0 one per processor
  int32_t shard_number = 1;              // the run converts shard shard_number of shard_count
  int32_t shard_count = 1;               // of the input files (1 of 1: all of them)

  // Not touched by a reset.
  std::string run_mode;     // "DEBUG" with the console option -d, else empty
  int32_t image_width = 0;  // size of the image being converted, for the filename mask
  int32_t image_height = 0;
  std::string custom_converter_choice_1;  // the two choices of the custom converter dialog
  std::string custom_converter_choice_2;
};

// The random numbers of the filename mask (1 to 99999), from a generator of its owner's: a
// conversion run, or the front end between runs. Not shared between threads.
class RandomNumbers {
 public:
  // Seeded from the system: numbers differ from run to run.
  RandomNumbers();
  // Seeded with `seed`: the same seed gives the same numbers in the same order (for tests).
  explicit RandomNumbers(uint32_t seed);

  int32_t Draw();

 private:
  std::mt19937 generator_;
};

// Starts a new job: every field above the "not touched" line takes its reset value, the program
// folder and the working folder are looked up and a fresh random number is drawn from `random`. The
// input list is not part of this record: the caller empties it and rebuilds its offered extensions
// as well.
void ResetJobState(JobState& job, RandomNumbers& random);

}  // namespace quill
