// Shapes, colours and the hand-drawn wobble shared by every picture.
#include "art/painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quill::art {
namespace {

constexpr double kPi = std::numbers::pi;

// The fill and outline colours that each style's table gives one tone.
struct Colours {
  Rgb fill;
  Rgb outline;
};

// Cool, clean colours with an outline one shade darker than the fill.
Colours FlatColours(Tone tone) {
  switch (tone) {
    case Tone::kPaper:
      return {Hex(0xFFFFFF), Hex(0x5F6B78)};
    case Tone::kPaperShade:
      return {Hex(0xD5DDE6), Hex(0x5F6B78)};
    case Tone::kFolder:
      return {Hex(0xF7C651), Hex(0xA8741A)};
    case Tone::kFolderBack:
      return {Hex(0xE3A331), Hex(0xA8741A)};
    case Tone::kBlue:
      return {Hex(0x3C8CDC), Hex(0x1D5690)};
    case Tone::kLightBlue:
      return {Hex(0xCDE5FA), Hex(0x1D5690)};
    case Tone::kGreen:
      return {Hex(0x3FB15B), Hex(0x1C6E33)};
    case Tone::kRed:
      return {Hex(0xE5483D), Hex(0x9C211A)};
    case Tone::kYellow:
      return {Hex(0xFFD23A), Hex(0xA87B00)};
    case Tone::kGrey:
      return {Hex(0x9BA7B3), Hex(0x4E5964)};
    case Tone::kWood:
      return {Hex(0xB8743F), Hex(0x6E3D17)};
    case Tone::kSky:
      return {Hex(0x8FD0F7), Hex(0x1D5690)};
    case Tone::kHill:
      return {Hex(0x4DB36A), Hex(0x1C6E33)};
    case Tone::kWater:
      return {Hex(0x2F78C4), Hex(0x1D5690)};
    case Tone::kWhite:
      return {Hex(0xFFFFFF), Hex(0x5F6B78)};
  }
  // Reached only for a value outside the enumerators: Rgb's defaults make both colours black.
  return {};
}

// Warm, earthy colours; every outline is the same sepia ink, as if drawn with one pen.
Colours HanddrawnColours(Tone tone) {
  // The same sepia as Painter::Ink in this style, so outlines and other dark lines match.
  const Rgb ink = Hex(0x4A3322);
  switch (tone) {
    case Tone::kPaper:
      return {Hex(0xFFF7E3), ink};
    case Tone::kPaperShade:
      return {Hex(0xEBD3A8), ink};
    case Tone::kFolder:
      return {Hex(0xF3B657), ink};
    case Tone::kFolderBack:
      return {Hex(0xD88F38), ink};
    case Tone::kBlue:
      return {Hex(0x5E93C2), ink};
    case Tone::kLightBlue:
      return {Hex(0xD6E7EE), ink};
    case Tone::kGreen:
      return {Hex(0x83AE4F), ink};
    case Tone::kRed:
      return {Hex(0xD8573A), ink};
    case Tone::kYellow:
      return {Hex(0xF6C846), ink};
    case Tone::kGrey:
      return {Hex(0xA89D8C), ink};
    case Tone::kWood:
      return {Hex(0xB7763D), ink};
    case Tone::kSky:
      return {Hex(0xA9D3E8), ink};
    case Tone::kHill:
      return {Hex(0x94B95D), ink};
    case Tone::kWater:
      return {Hex(0x4F86B5), ink};
    case Tone::kWhite:
      return {Hex(0xFFFBF0), ink};
  }
  return {};
}

// Pencil shading only on coloured areas; paper stays clean.
bool Hatched(Tone tone) {
  switch (tone) {
    case Tone::kPaper:
    case Tone::kPaperShade:
    case Tone::kWhite:
    case Tone::kLightBlue:
    case Tone::kSky:
      return false;
    default:
      return true;
  }
}

// Scales each channel without clamping, so a factor of at most 1 keeps channels in [0, 1]. For
// example, 0.8 turns a channel of 0.5 into 0.4.
Rgb Darker(Rgb c, double factor) { return {c.r * factor, c.g * factor, c.b * factor}; }

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Quarter-circle points of a rounded corner centred at (cx, cy), from angle a0 on.
void AddCorner(Contour& contour, double cx, double cy, double r, double a0) {
  // About one step per pixel of radius, never fewer than 2. For r = 3.2, there are 4 steps, giving
  // 5 points a quarter of pi/8 apart, both ends included.
  const int steps = std::max(2, int(std::ceil(r)));
  for (int i = 0; i <= steps; ++i) {
    const double a = a0 + (kPi / 2) * i / steps;
    contour.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
}

// Outlines grow more slowly than the picture, so large sizes do not look heavy.
int OutlineWidth(int size) {
  // For example, 16 gives 1, 32 gives 2, 64 gives max(3, lround(3.05)) = 3, and 256 gives 12.
  if (size <= 24) return 1;
  if (size <= 48) return 2;
  return std::max(3, int(std::lround(size / 21.0)));
}

}  // namespace

uint64_t Random::Next() {
  // splitmix64: a fixed, well-mixed sequence from any seed.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 53 bits fill a double's mantissa exactly; dividing by 2^53 gives a value that can be 0
// but never 1.
double Random::Unit() { return double(Next() >> 11) / double(1ull << 53); }

// Only the low 16 bits of `size` enter the hash, and the style adds one byte, so the same name
// gives different seeds per size and style.
uint32_t SeedOf(std::string_view name, int size, Style style) {
  uint32_t h = 2166136261u;  // FNV-1a
  auto add = [&h](uint8_t byte) {
    h ^= byte;
    h *= 16777619u;
  };
  for (char c : name) add(uint8_t(c));
  add(uint8_t(size));
  add(uint8_t(size >> 8));
  add(style == Style::kFlat ? 1 : 2);
  return h;
}

// For example, size 32 gives unit_ 2, outline_ 2 and detail_ lround(1.2) = 1. Size 128 gives unit_
// 8, outline_ 6 and detail_ 5.
Painter::Painter(cairo_t* cr, int size, Style style, uint32_t seed)
    : cr_(cr),
      size_(size),
      style_(style),
      unit_(size / 16.0),
      outline_(OutlineWidth(size)),
      detail_(std::max(1, int(std::lround(size / 16.0 * 0.6)))),
      seed_(seed) {
  // The 16 phases are drawn in row order from one sequence, so the same seed always gives the same
  // four fields.
  Random random(seed);
  for (auto& field : phase_) {
    for (double& value : field) value = random.Unit() * 2 * kPi;
  }
}

Rgb Painter::FillOf(Tone tone) const {
  return handdrawn() ? HanddrawnColours(tone).fill : FlatColours(tone).fill;
}

Rgb Painter::OutlineOf(Tone tone) const {
  return handdrawn() ? HanddrawnColours(tone).outline : FlatColours(tone).outline;
}

Rgb Painter::Marks() const { return handdrawn() ? Hex(0xB39572) : Hex(0x9AA8B6); }

Rgb Painter::Ink() const { return handdrawn() ? Hex(0x4A3322) : Hex(0x2C3845); }

// With size 24 (unit 1.5), v = 3 gives 4.5, which rounds away from zero to 5.
double Painter::E(double v) const { return std::round(v * unit_); }

double Painter::C(double v, int width) const {
  // With unit 2 and v = 5, width 1 gives 10.5, a line covering pixels 10 to 11. Width 2 gives 10,
  // covering pixels 9 to 11.
  return width % 2 == 1 ? std::floor(v * unit_) + 0.5 : std::round(v * unit_);
}

Shape Painter::Box(double x0, double y0, double x1, double y1, double radius) const {
  const double l = E(x0), t = E(y0), r = E(x1), b = E(y1);
  // The radius is clamped to half the width and height, so opposite corners meet at most.
  const double rad = std::min({radius * unit_, (r - l) / 2, (b - t) / 2});
  if (rad < 0.5) return Shape{{{{l, t}, {r, t}, {r, b}, {l, b}}}};
  Contour c;
  // The corners run clockwise on screen, starting at the top right from the upward direction. Each
  // corner's last point joins the next corner's first point by a straight edge.
  AddCorner(c, r - rad, t + rad, rad, -kPi / 2);
  AddCorner(c, r - rad, b - rad, rad, 0);
  AddCorner(c, l + rad, b - rad, rad, kPi / 2);
  AddCorner(c, l + rad, t + rad, rad, kPi);
  return Shape{{c}};
}

Shape Painter::Ellipse(double x0, double y0, double x1, double y1) const {
  const double l = E(x0), t = E(y0), r = E(x1), b = E(y1);
  const double cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
  // At least 32 points, otherwise about one per 1.5 pixels of the larger radius's circumference.
  // For rx = 20, that is ceil(83.8) = 84.
  const int steps = std::max(32, int(std::ceil(2 * kPi * std::max(rx, ry) / 1.5)));
  Contour c;
  for (int i = 0; i < steps; ++i) {
    const double a = 2 * kPi * i / steps;
    c.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return Shape{{c}};
}

Shape Painter::Polygon(const std::vector<Pt>& points) const {
  Contour c;
  for (const Pt& p : points) c.push_back({E(p.x), E(p.y)});
  return Shape{{c}};
}

double Painter::Amplitude() const {
  // Small pictures keep their lines on the pixels: a wobble would only blur them.
  if (!handdrawn() || size_ <= 24) return 0;
  return size_ / 70.0;
}

Contour Painter::Wobbled(const Contour& contour, bool closed, int field) const {
  const double amplitude = Amplitude();
  // Nothing to bend: with zero amplitude or a single point, the contour comes back unchanged.
  if (amplitude <= 0 || contour.size() < 2) return contour;
  // Short pieces, so that the smooth field bends straight edges too.
  Contour dense;
  const size_t n = contour.size();
  const size_t segments = closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    const Pt p = contour[i], q = contour[(i + 1) % n];
    // Pieces of at most 2 pixels. A 7 pixel edge gives ceil(3.5) = 4 pieces of 1.75. Each edge
    // adds its start but not its end, so closed contours get no duplicate point.
    const int steps = std::max(1, int(std::ceil(std::hypot(q.x - p.x, q.y - p.y) / 2.0)));
    for (int s = 0; s < steps; ++s) {
      const double f = double(s) / steps;
      dense.push_back({p.x + (q.x - p.x) * f, p.y + (q.y - p.y) * f});
    }
  }
  if (!closed) dense.push_back(contour.back());
  // Two waves in each direction: a long one that bends whole edges and a short one for the
  // unsteadiness of a hand.
  const double* ph = phase_[field % 4];
  const double long_wave = 2 * kPi / (size_ * 0.8);
  const double short_wave = 2 * kPi / (size_ * 0.3);
  for (Pt& p : dense) {
    const double u1 = std::cos(ph[0]) * p.x + std::sin(ph[0]) * p.y;
    const double u2 = std::cos(ph[1]) * p.x + std::sin(ph[1]) * p.y;
    // Each component is at most 0.7 + 0.3 = 1 in size, so a point moves at most `amplitude` along
    // each axis.
    const double dx =
        0.7 * std::sin(long_wave * u1 + ph[2]) + 0.3 * std::sin(short_wave * u2 + ph[3]);
    const double dy =
        0.7 * std::sin(long_wave * u2 + ph[3]) + 0.3 * std::sin(short_wave * u1 + ph[2]);
    p.x += amplitude * dx;
    p.y += amplitude * dy;
  }
  return dense;
}

void Painter::AddContours(const Shape& shape, int field) const {
  for (const Contour& contour : shape.contours) {
    // A negative field draws the contour as given. Wobbling always treats it as closed.
    const Contour c = field < 0 ? contour : Wobbled(contour, true, field);
    if (c.empty()) continue;
    cairo_move_to(cr_, c[0].x, c[0].y);
    for (size_t i = 1; i < c.size(); ++i) cairo_line_to(cr_, c[i].x, c[i].y);
    cairo_close_path(cr_);
  }
}

void Painter::Hatch(const Shape& shape, Rgb colour) {
  cairo_save(cr_);
  cairo_new_path(cr_);
  AddContours(shape, 1);
  // The hatching is clipped to the wobbled fill (field 1), so strokes end where the colour does.
  cairo_clip(cr_);
  const double spacing = std::max(4.0, size_ / 9.0);
  const double width = std::max(1.0, size_ / 48.0);
  SetColour(cr_, Darker(colour, 0.8), 0.45);
  cairo_set_line_width(cr_, width);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  // Parallel strokes at 45 degrees, from (d, size) up to (d + size, 0). Starting at -size and
  // stopping before 2 * size, they cross the whole square. At size 64 they are 7.1 pixels apart
  // and 1.33 wide.
  for (double d = -size_; d < 2.0 * size_; d += spacing) {
    const Contour stroke = Wobbled({{d, double(size_)}, {d + size_, 0}}, false, 2);
    cairo_move_to(cr_, stroke[0].x, stroke[0].y);
    for (size_t i = 1; i < stroke.size(); ++i) cairo_line_to(cr_, stroke[i].x, stroke[i].y);
    cairo_stroke(cr_);
  }
  cairo_restore(cr_);
}

void Painter::Draw(const Shape& shape, Tone tone) {
  const Rgb fill = FillOf(tone);
  cairo_save(cr_);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_new_path(cr_);
  // Outside the hand-drawn style, shapes are filled exactly as given.
  AddContours(shape, handdrawn() ? 1 : -1);
  SetColour(cr_, fill);
  cairo_fill(cr_);
  if (handdrawn() && size_ >= 32 && Hatched(tone)) Hatch(shape, fill);
  cairo_restore(cr_);
  // The outline is drawn after cairo_restore, so neither the hatching clip nor the fill rule is
  // still in force.
  Outline(shape, OutlineOf(tone), outline_);
  // Not from a folded corner: its lines would run on across the sheet.
  if (handdrawn() && size_ >= 24 && tone != Tone::kPaperShade) Overshoot(shape, OutlineOf(tone));
}

void Painter::Overshoot(const Shape& shape, Rgb colour) {
  // A quick hand lets a line run on past the corner now and then.
  Random random(seed_ ^ 0x5EEDu);
  const double length = 1.0 + outline_;
  for (const Contour& c : shape.contours) {
    if (c.size() < 3 || c.size() > 16) continue;  // polygons only, no curves
    double area = 0;
    for (size_t i = 0; i < c.size(); ++i) {
      const Pt a = c[i], b = c[(i + 1) % c.size()];
      area += a.x * b.y - b.x * a.y;
    }
    // The shoelace sum's sign gives the winding; Box contours come out positive.
    const double side = area > 0 ? 1 : -1;  // turns the normal to the inside
    const size_t n = c.size();
    // A corner that turns the same way as the contour points outwards: a line run on past it
    // ends outside the shape.
    auto convex = [&](size_t corner) {
      const Pt p = c[(corner + n - 1) % n], q = c[corner], r = c[(corner + 1) % n];
      return ((q.x - p.x) * (r.y - q.y) - (q.y - p.y) * (r.x - q.x)) * side > 0;
    };
    for (size_t i = 0; i < n; ++i) {
      const Pt a = c[i], b = c[(i + 1) % n];
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      // Both draws are made for every edge, even a skipped one, so the outcome for an edge depends
      // only on its place in the contour.
      const bool run_on = random.Unit() < 0.5, run_back = random.Unit() < 0.3;
      // Only the straight edges of boxes: run on from a slanted edge, a line looks like a tail.
      if (len < 4.0 * outline_ || (a.x != b.x && a.y != b.y)) continue;
      const Pt d{(b.x - a.x) / len, (b.y - a.y) / len};
      const Pt inward{-d.y * side, d.x * side};
      // Half the outline width inside the edge is the middle of the visible outline band that
      // Outline leaves inside the shape.
      const double inset = outline_ / 2.0;
      if (run_on && convex((i + 1) % n)) {
        const Pt from{b.x + inward.x * inset, b.y + inward.y * inset};
        // Line wobbles with field 0, the same as the outline, so the run-on leaves from the drawn
        // corner.
        Line({from, {from.x + d.x * length, from.y + d.y * length}}, outline_, colour);
      }
      if (run_back && convex(i)) {
        const Pt from{a.x + inward.x * inset, a.y + inward.y * inset};
        Line({from, {from.x - d.x * length, from.y - d.y * length}}, outline_, colour);
      }
    }
  }
}

void Painter::Outline(const Shape& shape, Rgb colour, int width) {
  // The outline lies inside the shape's edge: a line twice as wide, clipped to the shape, so
  // that edges on whole pixels stay sharp whatever the width.
  cairo_save(cr_);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_new_path(cr_);
  AddContours(shape, handdrawn() ? 0 : -1);
  // cairo_clip_preserve keeps the path, so the same contours are then stroked. Half of the doubled
  // width falls outside the clip, leaving `width` pixels inside.
  cairo_clip_preserve(cr_);
  cairo_set_line_width(cr_, 2.0 * width);
  cairo_set_line_join(cr_, handdrawn() ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  SetColour(cr_, colour);
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

void Painter::Clip(const Shape& shape) {
  // The save here is undone only by Unclip, so every Clip needs one Unclip, with any saves in
  // between balanced.
  cairo_save(cr_);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_new_path(cr_);
  // Field 0, as in Outline, so clipped content meets the drawn outline rather than the fill.
  AddContours(shape, handdrawn() ? 0 : -1);
  cairo_clip(cr_);
}

void Painter::Unclip() { cairo_restore(cr_); }

void Painter::Fill(const Shape& shape, Rgb colour, double alpha) {
  cairo_save(cr_);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_new_path(cr_);
  // Field 1, as in Draw, so a plain fill lines up with a tone's fill.
  AddContours(shape, handdrawn() ? 1 : -1);
  SetColour(cr_, colour, alpha);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

void Painter::Line(const std::vector<Pt>& points, double width, Rgb colour, bool round) {
  if (points.size() < 2) return;
  const Contour c = handdrawn() ? Wobbled(points, false, 0) : points;
  cairo_save(cr_);
  cairo_new_path(cr_);
  cairo_move_to(cr_, c[0].x, c[0].y);
  for (size_t i = 1; i < c.size(); ++i) cairo_line_to(cr_, c[i].x, c[i].y);
  cairo_set_line_width(cr_, width);
  cairo_set_line_cap(cr_, round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr_, round ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  SetColour(cr_, colour);
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

void Painter::Dashed(const std::vector<Pt>& points, double width, Rgb colour, double on,
                     double off) {
  if (points.size() < 2) return;
  // The points are wobbled as a closed contour, matching the closed path stroked below.
  const Contour c = handdrawn() ? Wobbled(points, true, 0) : points;
  cairo_save(cr_);
  cairo_new_path(cr_);
  cairo_move_to(cr_, c[0].x, c[0].y);
  for (size_t i = 1; i < c.size(); ++i) cairo_line_to(cr_, c[i].x, c[i].y);
  cairo_close_path(cr_);
  const double dashes[] = {on, off};
  // The dash pattern is set inside the save, so it ends with the cairo_restore below.
  cairo_set_dash(cr_, dashes, 2, 0);
  cairo_set_line_width(cr_, width);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  SetColour(cr_, colour);
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

void Painter::Glyph(const std::vector<std::string_view>& rows, double x, double y, double cell,
                    Rgb colour, char mark) {
  cairo_save(cr_);
  cairo_new_path(cr_);
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t col = 0; col < rows[row].size(); ++col) {
      // All marked cells go into one path and are filled once, so adjacent cells leave no seams.
      // Positions are used as given, without snapping or wobble.
      if (rows[row][col] == mark) cairo_rectangle(cr_, x + col * cell, y + row * cell, cell, cell);
    }
  }
  SetColour(cr_, colour);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

void Painter::PixelArt(const std::vector<std::string_view>& rows, double x, double y, Tone tone) {
  // One pixel per cell. The 'o' cells are filled in a second pass, and any other character stays
  // transparent.
  Glyph(rows, x, y, 1, FillOf(tone), '#');
  Glyph(rows, x, y, 1, OutlineOf(tone), 'o');
}

}  // namespace quill::art
