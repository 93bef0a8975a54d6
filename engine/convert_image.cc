// The image pipeline, step by step. Each step takes the image and returns the one to go on with;
// a step that fails returns no image, which the later steps pass on and the save refuses.
#include "engine/convert_image.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/adjust_colors.h"
#include "engine/colour_profile.h"
#include "engine/depth.h"
#include "engine/flip.h"
#include "engine/frame.h"
#include "engine/greyscale.h"
#include "engine/high_dynamic_range.h"
#include "engine/image.h"
#include "engine/image_library.h"
#include "engine/load_image.h"
#include "engine/metadata.h"
#include "engine/output_claims.h"
#include "engine/output_colour.h"
#include "engine/output_name.h"
#include "engine/resize.h"
#include "engine/rotate.h"
#include "engine/row_pipeline.h"
#include "engine/save_image.h"
#include "engine/threshold.h"
#include "engine/transparency.h"
#include "engine/watermark.h"
#include "platform/files.h"

namespace quill {

PreparedImage PrepareImage(const Settings& settings, const FormatRegistry& formats, JobState job,
                           RunResources* run, bool second_thread) {
  if (second_thread) {
    if (std::optional<PreparedImage> by_rows = PrepareImageByRows(settings, formats, job)) {
      return std::move(*by_rows);
    }
  }
  DrawingCache* drawings = run != nullptr ? &run->drawings() : nullptr;
  InitialiseImageLibrary();
  PreparedImage prepared;

  // Load as PNG, whatever the extension; a file that does not decode has no size.
  LoadedImage loaded = LoadCheckedPng(job.current_input_path);
  Image image = std::move(loaded.image);
  prepared.refusal = loaded.refusal;
  job.source_bit_depth = image.bpp();
  prepared.source_bit_depth = job.source_bit_depth;
  if (image.width() == 0 || image.height() == 0) return prepared;

  // Automatic depth follows the file as loaded and what the steps will make of it: grey stays
  // grey, and colour drawn on it is written as colour.
  if (job.automatic_depth != 0) {
    job.output_bit_depth =
        AutomaticDepth(formats, job.conversion_type,
                       AutomaticOutputDepthSource(image, job.conversion_type, settings));
  }

  // 16 bits per sample become 8, which every later step can take: a 16-bit photograph is an
  // ordinary photograph held more precisely, not a high-dynamic-range one, so it is rounded to
  // what any viewer shows rather than tone-mapped, and the later steps work on 8-bit samples.
  image = NarrowSamples(std::move(image));

  image = Rotate(std::move(image), settings);
  const int32_t rotated_width = image.width();
  const int32_t rotated_height = image.height();
  image = Resize(std::move(image), settings, rotated_width, rotated_height);
  job.image_width = image.width();
  job.image_height = image.height();

  // Only floating-point images are still wider than 32 bits here: true high dynamic range.
  image = ReduceHighDynamicRange(std::move(image));
  image = FlattenTransparency(std::move(image));
  image = Flip(std::move(image), settings);
  image = AdjustColors(std::move(image), settings);
  image = Greyscale(std::move(image), settings);
  image = Threshold(std::move(image), settings);
  image = Frame(std::move(image), settings, job.image_width, job.image_height, drawings);
  image = Watermark(std::move(image), settings, job,
                    run != nullptr ? run->watermark_font() : nullptr, drawings);
  image = ConvertToDepth(std::move(image), job.conversion_type, job.output_bit_depth);
  AttachColourProfile(image, loaded.colour_profile);
  FitColourProfile(image);
  FitMetadata(image, settings, loaded.metadata, job.output_library_format);

  prepared.output_bit_depth = job.output_bit_depth;
  prepared.image_width = job.image_width;
  prepared.image_height = job.image_height;
  // The pixels are not needed once encoded; they go before the next file's arrive.
  prepared.encoded = EncodeImage(image, job.output_library_format, job.output_save_flags);
  image.Reset();
  prepared.result = prepared.encoded ? ConvertResult::kConverted : ConvertResult::kNotSaved;
  return prepared;
}

ConvertResult CommitImage(const Settings& settings, JobState& job, const PreparedImage& prepared,
                          const OutputClaims* claims, std::string_view checked_output) {
  // A path left from the previous file would be reported as this file's.
  job.current_output_path.clear();
  job.source_bit_depth = prepared.source_bit_depth;
  if (prepared.result == ConvertResult::kNotLoaded) return ConvertResult::kNotLoaded;
  job.output_bit_depth = prepared.output_bit_depth;
  job.image_width = prepared.image_width;
  job.image_height = prepared.image_height;

  job.current_output_path = OutputPath(settings, job);
  if (job.current_output_path.empty()) return ConvertResult::kNoOutputPath;
  if (job.current_output_path != checked_output) {
    // Never write over the file being converted.
    if (IsSameFile(job.current_input_path, job.current_output_path)) {
      return ConvertResult::kOutputIsInput;
    }
    if (claims != nullptr) {
      const ConvertResult verdict = claims->Check(job.current_output_path);
      if (verdict != ConvertResult::kConverted) return verdict;
    }
  }
  if (prepared.result != ConvertResult::kConverted ||
      !platform::WriteFileReplacing(job.current_output_path, prepared.encoded.bytes())) {
    return ConvertResult::kNotSaved;
  }
  return ConvertResult::kConverted;
}

ConvertResult ConvertImageWithResult(const Settings& settings, const FormatRegistry& formats,
                                     JobState& job, RunResources* run) {
  return CommitImage(settings, job, PrepareImage(settings, formats, job, run));
}

bool ConvertImage(const Settings& settings, const FormatRegistry& formats, JobState& job,
                  RunResources* run) {
  return ConvertImageWithResult(settings, formats, job, run) == ConvertResult::kConverted;
}

}  // namespace quill
