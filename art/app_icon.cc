// The program's icon, a quill over a mere, and the banner built around it.
#include "art/app_icon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "art/painter.h"

namespace quill::art {
namespace {

constexpr double kPi = std::numbers::pi;

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void PolygonPath(cairo_t* cr, double u, const std::vector<Pt>& points) {
  cairo_new_path(cr);
  for (const Pt& p : points) cairo_line_to(cr, p.x * u, p.y * u);
  cairo_close_path(cr);
}

void RoundedTile(cairo_t* cr, double size, double radius) {
  cairo_new_path(cr);
  cairo_arc(cr, size - radius, radius, radius, -kPi / 2, 0);
  cairo_arc(cr, size - radius, size - radius, radius, 0, kPi / 2);
  cairo_arc(cr, radius, size - radius, radius, kPi / 2, kPi);
  cairo_arc(cr, radius, radius, radius, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// The feather: its vane along the axis from the nib to the tip, wider on the left.
void Quill(cairo_t* cr, double size, double u, double outline) {
  const Pt nib{3.0, 14.8}, tip{14.4, 1.4};
  const double dx = tip.x - nib.x, dy = tip.y - nib.y;
  const double length = std::hypot(dx, dy);
  const Pt along{dx / length, dy / length};
  const Pt left{along.y, -along.x};  // to the upper left of the axis
  auto at = [&](double t, double side) {
    return Pt{nib.x + dx * t + left.x * side, nib.y + dy * t + left.y * side};
  };
  const double start = 0.3, widest = size <= 16 ? 2.5 : 2.2;
  std::vector<Pt> vane;
  const int steps = 24;
  for (int i = 0; i <= steps; ++i) {
    const double t = start + (1 - start) * i / steps;
    const double s = std::pow(std::sin(kPi * (t - start) / (1 - start) * 0.92 + 0.0), 0.75);
    vane.push_back(at(t, widest * s));
  }
  for (int i = steps; i >= 0; --i) {
    const double t = start + (1 - start) * i / steps;
    const double s = std::pow(std::sin(kPi * (t - start) / (1 - start) * 0.92), 0.75);
    vane.push_back(at(t, -0.7 * widest * s));
  }
  const Rgb ink = Hex(0x233041);
  PolygonPath(cr, u, vane);
  SetColour(cr, Hex(0xFFFFFF));
  cairo_fill_preserve(cr);
  SetColour(cr, ink);
  cairo_set_line_width(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // Barbs: a few lines from the shaft outwards, on the larger sizes.
  if (size >= 48) {
    cairo_set_line_width(cr, std::max(1.0, outline * 0.5));
    SetColour(cr, Hex(0x9AAAB8));
    for (double t : {0.45, 0.58, 0.71, 0.84}) {
      const double s = std::pow(std::sin(kPi * (t - start) / (1 - start) * 0.92), 0.75);
      const Pt a = at(t, 0), b = at(t + 0.07, widest * s * 0.85);
      const Pt c = at(t + 0.04, -0.7 * widest * s * 0.8);
      cairo_move_to(cr, b.x * u, b.y * u);
      cairo_line_to(cr, a.x * u, a.y * u);
      cairo_line_to(cr, c.x * u, c.y * u);
      cairo_stroke(cr);
    }
  }
  // The shaft through the vane (on small icons only up to it, to keep the vane white), and the
  // dark nib that writes.
  const Pt shaft_end = at(size <= 24 ? start : 0.96, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, std::max(1.0, 0.45 * u));
  SetColour(cr, Hex(0x7D8C9C));
  const Pt shaft_start = at(0.16, 0);
  cairo_move_to(cr, shaft_start.x * u, shaft_start.y * u);
  cairo_line_to(cr, shaft_end.x * u, shaft_end.y * u);
  cairo_stroke(cr);
  const double nib_width = 0.55;
  PolygonPath(cr, u, {at(0.0, 0), at(0.2, nib_width), at(0.2, -nib_width)});
  SetColour(cr, ink);
  cairo_fill(cr);
}

}  // namespace

void DrawAppIcon(cairo_t* cr, double size) {
  const double u = size / 16;
  const double outline = std::max(1.0, std::round(size / 40));
  cairo_save(cr);
  RoundedTile(cr, size, std::round(3 * u));
  cairo_clip(cr);
  // Sky, a sun, far mountains, near hills and the lake.
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 11 * u);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.72, 0.89, 0.97);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.40, 0.71, 0.90);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  cairo_new_path(cr);
  cairo_arc(cr, 4.6 * u, 4.4 * u, 1.8 * u, 0, 2 * kPi);
  SetColour(cr, Hex(0xFFD54A));
  cairo_fill(cr);
  PolygonPath(cr, u,
              {{0, 10.5}, {3.5, 6.5}, {6, 8.3}, {9.5, 4.6}, {13, 8}, {16, 7}, {16, 16}, {0, 16}});
  SetColour(cr, Hex(0x7893B4));
  cairo_fill(cr);
  if (size >= 48) {
    PolygonPath(cr, u, {{9.5, 4.6}, {10.7, 5.9}, {10, 5.7}, {9.4, 6.2}, {8.8, 5.6}, {8.3, 5.9}});
    SetColour(cr, Hex(0xF4F8FB));
    cairo_fill(cr);
  }
  PolygonPath(cr, u, {{0, 11}, {4, 9.3}, {8.5, 10.9}, {12, 9.7}, {16, 10.7}, {16, 16}, {0, 16}});
  SetColour(cr, Hex(0x4FA86A));
  cairo_fill(cr);
  cairo_pattern_t* water = cairo_pattern_create_linear(0, 12 * u, 0, 16 * u);
  cairo_pattern_add_color_stop_rgb(water, 0, 0.20, 0.50, 0.80);
  cairo_pattern_add_color_stop_rgb(water, 1, 0.11, 0.33, 0.60);
  cairo_rectangle(cr, 0, std::round(12 * u), size, size);
  cairo_set_source(cr, water);
  cairo_fill(cr);
  cairo_pattern_destroy(water);
  if (size >= 32) {
    SetColour(cr, Hex(0xBFE0F5), 0.8);
    cairo_set_line_width(cr, std::max(1.0, 0.3 * u));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& [x, y, w] :
         {std::tuple{9.5, 13.4, 2.5}, {12.5, 14.6, 2.0}, {7.0, 15.2, 1.6}}) {
      cairo_move_to(cr, x * u, y * u);
      cairo_line_to(cr, (x + w) * u, y * u);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
  // The tile's edge inside its shape.
  cairo_save(cr);
  RoundedTile(cr, size, std::round(3 * u));
  cairo_clip_preserve(cr);
  cairo_set_line_width(cr, 2 * outline);
  SetColour(cr, Hex(0x1C4766));
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_save(cr);
  Quill(cr, size, u, outline);
  cairo_restore(cr);
}

void DrawBanner(cairo_t* cr) {
  const double w = kBannerWidth;
  cairo_pattern_t* back = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgb(back, 0, 0.11, 0.36, 0.53);
  cairo_pattern_add_color_stop_rgb(back, 1, 0.07, 0.19, 0.33);
  cairo_set_source(cr, back);
  cairo_paint(cr);
  cairo_pattern_destroy(back);
  cairo_save(cr);
  cairo_translate(cr, 4, 4);
  DrawAppIcon(cr, 32);
  cairo_restore(cr);
  // Text with fixed rendering options, so that the machine's font settings do not change it.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 21);
  const std::string name(kProgramName);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, name.c_str(), &extents);
  const double baseline = 27;
  cairo_move_to(cr, 46, baseline);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_show_text(cr, name.c_str());
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  const std::string tagline(kTagline);
  cairo_move_to(cr, 46 + extents.x_advance + 12, baseline);
  cairo_set_source_rgb(cr, 0.75, 0.86, 0.93);
  cairo_show_text(cr, tagline.c_str());
}

}  // namespace quill::art
