// The drawing tools every picture shares: the colours of the two styles, shapes laid out on a
// 16 x 16 design grid and snapped to whole pixels at every size, and the wobble that makes the
// hand-drawn style look sketched.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace quill::art {

enum class Style { kFlat, kHanddrawn };

struct Rgb {
  double r = 0;
  double g = 0;
  double b = 0;
};

// Makes a colour from its hexadecimal form 0xRRGGBB.
constexpr Rgb Hex(uint32_t rgb) {
  return {double((rgb >> 16) & 0xFF) / 255.0, double((rgb >> 8) & 0xFF) / 255.0,
          double(rgb & 0xFF) / 255.0};
}

// What a shape is made of. Each style gives every tone a fill and an outline colour.
enum class Tone {
  kPaper,
  kPaperShade,
  kFolder,
  kFolderBack,
  kBlue,
  kLightBlue,
  kGreen,
  kRed,
  kYellow,
  kGrey,
  kWood,
  kSky,
  kHill,
  kWater,
  kWhite,
};

// A point in pixels.
struct Pt {
  double x = 0;
  double y = 0;
};

using Contour = std::vector<Pt>;
// One or more closed contours in pixels, filled with the even-odd rule (a ring is two contours).
struct Shape {
  std::vector<Contour> contours;
};

class Painter {
 public:
  // Draws on `cr` a picture of `size` x `size` pixels; `seed` fixes the wobble of the
  // hand-drawn style, so every build draws the same pixels.
  Painter(cairo_t* cr, int size, Style style, uint32_t seed);

  cairo_t* cr() const { return cr_; }
  int size() const { return size_; }
  Style style() const { return style_; }
  bool handdrawn() const { return style_ == Style::kHanddrawn; }
  // The smallest size keeps only the main forms.
  bool tiny() const { return size_ <= 16; }
  bool small() const { return size_ <= 24; }
  // Pixels per design unit.
  double unit() const { return unit_; }
  // Width of outlines and of the thin detail lines, in whole pixels.
  int outline() const { return outline_; }
  int detail() const { return detail_; }

  Rgb FillOf(Tone tone) const;
  Rgb OutlineOf(Tone tone) const;
  // The colour of thin marks on paper (text lines, grid lines).
  Rgb Marks() const;
  // The dark colour of glyphs and lines that are not outlines.
  Rgb Ink() const;

  // A design coordinate as a pixel edge: shapes put their edges on whole pixels.
  double E(double v) const;
  // A design coordinate as the centre of a line `width` pixels wide whose edges fall on whole
  // pixels.
  double C(double v, int width) const;

  // Shapes from design coordinates (outer edges), in pixels.
  Shape Box(double x0, double y0, double x1, double y1, double radius = 0) const;
  Shape Ellipse(double x0, double y0, double x1, double y1) const;
  // A closed polygon whose points are design coordinates, each put on a pixel edge.
  Shape Polygon(const std::vector<Pt>& points) const;

  // Fills a shape with its tone and outlines it inside its edge, in the style's manner.
  void Draw(const Shape& shape, Tone tone);
  // Fills a shape with one colour, without outline.
  void Fill(const Shape& shape, Rgb colour, double alpha = 1.0);
  // Outlines a shape inside its edge without filling it.
  void Outline(const Shape& shape, Rgb colour, int width);
  // Restricts what follows to the inside of a shape, until Unclip.
  void Clip(const Shape& shape);
  void Unclip();
  // Strokes an open line through pixel points (round ends when `round`), wobbling in the
  // hand-drawn style.
  void Line(const std::vector<Pt>& points, double width, Rgb colour, bool round = false);
  // Strokes a closed dashed line through pixel points: `on` pixels drawn, `off` left out.
  void Dashed(const std::vector<Pt>& points, double width, Rgb colour, double on, double off);
  // Fills the cells of a small bitmap glyph (rows of `mark` and other characters) with `cell`
  // pixels per cell, its top left corner at pixel (x, y).
  void Glyph(const std::vector<std::string_view>& rows, double x, double y, double cell, Rgb colour,
             char mark = '#');
  // Pixel art for the smallest size: '#' in the tone's fill, 'o' in its outline.
  void PixelArt(const std::vector<std::string_view>& rows, double x, double y, Tone tone);

 private:
  // The shape or line as drawn: in the hand-drawn style its points are moved by a smooth
  // displacement field, the fill and the outline by two different ones.
  Contour Wobbled(const Contour& contour, bool closed, int field) const;
  double Amplitude() const;
  void AddContours(const Shape& shape, int field) const;
  void Hatch(const Shape& shape, Rgb colour);
  void Overshoot(const Shape& shape, Rgb colour);

  cairo_t* cr_;
  int size_;
  Style style_;
  double unit_;
  int outline_;
  int detail_;
  uint32_t seed_;
  // Directions and phases of the displacement fields.
  double phase_[4][4];
};

// A small deterministic random number source (64-bit state), the same sequence everywhere.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  // A number in [0, 1).
  double Unit();

 private:
  uint64_t state_;
};

// A stable hash of a picture name, to seed its wobble.
uint32_t SeedOf(std::string_view name, int size, Style style);

}  // namespace quill::art
