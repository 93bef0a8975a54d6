// What one conversion run needs for its duration: the watermark font, the layers drawn once and
// reused, and the random numbers of the output names. Made by the front end for a run and passed
// down to the steps; nothing of it outlives the run.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/drawing_cache.h"
#include "engine/watermark_font.h"
#include "settings/job_state.h"
#include "settings/settings.h"

namespace quill {

class RunResources {
 public:
  // Random numbers seeded from the system.
  RunResources() = default;
  // Random numbers that repeat from `seed` (for tests).
  explicit RunResources(uint32_t seed) : random_(seed) {}
  RunResources(const RunResources&) = delete;
  RunResources& operator=(const RunResources&) = delete;

  // Makes the text watermark's font from the settings; false when none can be made. The font
  // lives as long as this object.
  bool LoadWatermarkFont(const Settings& settings) {
    font_ = WatermarkFont::Create(settings);
    return font_ != nullptr;
  }
  // The run's watermark font, or null before LoadWatermarkFont() made one.
  const WatermarkFont* watermark_font() const { return font_.get(); }

  // Shared by the run's workers.
  DrawingCache& drawings() { return drawings_; }
  // Drawn from by the run's own thread only.
  RandomNumbers& random_numbers() { return random_; }

 private:
  std::unique_ptr<WatermarkFont> font_;
  DrawingCache drawings_;
  RandomNumbers random_;
};

}  // namespace quill
