// The watermark font, made from the watermark settings for a conversion run, and the text
// measuring and drawing done with it. Faces are found through fontconfig, so any installed family,
// or the substitute that fontconfig chooses for it, makes a usable font.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/canvas.h"
#include "settings/vocabulary.h"

namespace quill {

struct Settings;

class WatermarkFont {
 public:
  // The font of "Font" (empty: the system's default face) in the given style and effect, sized
  // by "Font Size": a positive size is points on a 96 dots-per-inch screen, a character height
  // of round(size x 96 / 72) pixels; a negative size gives round(-size x 96 / 72) pixels as the
  // height of the whole character cell (ascent plus descent), and 0 a default cell of 16 pixels,
  // each turned into the largest character height whose cell fits. Null when no font can be
  // made: a height no canvas can hold, or no font at all on the system.
  static std::unique_ptr<WatermarkFont> Create(const std::string& family, int32_t size,
                                               FontStyle style, FontEffect effect);
  static std::unique_ptr<WatermarkFont> Create(const Settings& settings);
  ~WatermarkFont();
  WatermarkFont(const WatermarkFont&) = delete;
  WatermarkFont& operator=(const WatermarkFont&) = delete;

  struct Extent {
    int width = 0;
    int height = 0;
  };
  // The size of one line of text as Draw lays it out: its advance width and the line height.
  Extent Measure(std::string_view line, bool antialias) const;
  // Draws one line with its top-left corner at (x, y). Smooth text (antialias on) is blended
  // over the canvas; plain text writes its pixels as they are, colour and opacity together.
  void Draw(Canvas& canvas, std::string_view line, int x, int y, Rgba colour, bool antialias) const;

  // The family that the font was found as ("Liberation Sans" for "Arial" on many systems).
  std::string ResolvedFamily() const;
  // The character (em) height in pixels that text is laid out at.
  int pixel_height() const { return pixel_height_; }

 private:
  struct Parts;
  WatermarkFont(std::unique_ptr<Parts> parts, int pixel_height);

  std::unique_ptr<Parts> parts_;
  int pixel_height_ = 0;
};

}  // namespace quill
