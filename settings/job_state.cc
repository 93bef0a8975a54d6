// Resetting the job state, and the random numbers of the filename mask.
#include "settings/job_state.h"

#include <utility>

#include "platform/paths.h"

namespace quill {

RandomNumbers::RandomNumbers() : generator_(std::random_device{}()) {}

RandomNumbers::RandomNumbers(uint32_t seed) : generator_(seed) {}

int32_t RandomNumbers::Draw() {
  return std::uniform_int_distribution<int32_t>(1, 99999)(generator_);
}

void ResetJobState(JobState& job, RandomNumbers& random) {
  JobState fresh;
  fresh.program_folder = platform::ProgramFolder();
  fresh.working_folder = platform::WorkingFolder();
  fresh.random_number = random.Draw();
  fresh.run_mode = std::move(job.run_mode);
  fresh.image_width = job.image_width;
  fresh.image_height = job.image_height;
  fresh.custom_converter_choice_1 = std::move(job.custom_converter_choice_1);
  fresh.custom_converter_choice_2 = std::move(job.custom_converter_choice_2);
  job = std::move(fresh);
}

}  // namespace quill
