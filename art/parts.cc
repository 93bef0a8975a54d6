// Sheets, folders, badges, arrows and photographs shared by the pictures.
#include "art/parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quill::art {
namespace {

constexpr double kPi = std::numbers::pi;

// A star polygon of `points` tips around (cx, cy) in pixels, the first tip straight up.
Shape StarShape(double cx, double cy, double outer, double inner, int points) {
  Contour c;
  for (int i = 0; i < 2 * points; ++i) {
    const double a = -kPi / 2 + kPi * i / points;
    const double r = i % 2 == 0 ? outer : inner;
    c.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return Shape{{c}};
}

// A pixel width of `units` design units with the parity of `parity`, so that a shape `units`
// wide centred on the same line as a shape `parity` pixels wide has its edges on whole pixels.
double WidthLike(const Painter& p, double units, int parity) {
  int w = std::max(1, int(std::lround(units * p.unit())));
  if (w % 2 != parity % 2) ++w;
  return w;
}

}  // namespace

void Sheet(Painter& p, double x0, double y0, double x1, double y1, double fold) {
  const double l = p.E(x0), t = p.E(y0), r = p.E(x1), b = p.E(y1);
  const double f = std::max(2.0, p.E(fold));
  p.Draw(Shape{{{{l, t}, {r - f, t}, {r, t + f}, {r, b}, {l, b}}}}, Tone::kPaper);
  p.Draw(Shape{{{{r - f, t}, {r - f, t + f}, {r, t + f}}}}, Tone::kPaperShade);
}

void TextLines(Painter& p, double x0, double x1, const std::vector<double>& rows) {
  const int w = p.detail();
  for (double row : rows) {
    const double y = p.E(row) + w / 2.0;
    p.Line({{p.E(x0), y}, {p.E(x1), y}}, w, p.Marks());
  }
}

void ListLines(Painter& p, double x0, double x1, const std::vector<double>& rows) {
  const int w = std::max(1, p.detail());
  const double bullet = std::max(1.0, std::round(p.unit() * 1.2));
  for (double row : rows) {
    const double top = p.E(row);
    const double left = p.E(x0);
    // The bullet is as tall as two lines of text.
    p.Fill(Shape{{{{left, top},
                   {left + bullet, top},
                   {left + bullet, top + bullet + w - 1},
                   {left, top + bullet + w - 1}}}},
           p.Ink());
    const double y = top + w / 2.0;
    p.Line({{left + bullet + std::max(1.0, p.E(1)), y}, {p.E(x1), y}}, w, p.Marks());
  }
}

void Folder(Painter& p, double x0, double y0, double x1, double y1) {
  const double l = p.E(x0), t = p.E(y0), r = p.E(x1), b = p.E(y1);
  const double tab = p.E(x0 + (x1 - x0) * 0.4);
  const double step = std::max(2.0, p.E(2));
  const double slant = step;
  // The back with its tab, then the front cover a little lower.
  p.Draw(Shape{{{{l, t}, {tab, t}, {tab + slant, t + step}, {r, t + step}, {r, b}, {l, b}}}},
         Tone::kFolderBack);
  const double front = t + step + std::max(2.0, p.E(2));
  p.Draw(Shape{{{{l, front}, {r, front}, {r, b}, {l, b}}}}, Tone::kFolder);
}

void PlusBadge(Painter& p, double x0, double y0, double side, double arm) {
  const double l = p.E(x0), t = p.E(y0);
  double s = p.E(x0 + side) - l;
  double a = std::max(3.0, std::round(arm * p.unit()));
  // Arms centred exactly: the side and the arm width differ by an even number of pixels.
  if (int(s - a) % 2 != 0) a += 1;
  const double m = (s - a) / 2;
  p.Draw(Shape{{{{l + m, t},
                 {l + m + a, t},
                 {l + m + a, t + m},
                 {l + s, t + m},
                 {l + s, t + m + a},
                 {l + m + a, t + m + a},
                 {l + m + a, t + s},
                 {l + m, t + s},
                 {l + m, t + m + a},
                 {l, t + m + a},
                 {l, t + m},
                 {l + m, t + m}}}},
         Tone::kGreen);
}

void Star(Painter& p, double cx, double cy, double radius, Tone tone) {
  const double r = radius * p.unit();
  p.Draw(StarShape(cx * p.unit(), cy * p.unit() + r * 0.1, r, r * 0.45, 5), tone);
}

void Spark(Painter& p, double cx, double cy, double radius) {
  const double r = radius * p.unit();
  p.Draw(StarShape(cx * p.unit(), cy * p.unit(), r, r * 0.42, 4), Tone::kYellow);
}

Shape Arrow(const Painter& p, double x0, double y0, double x1, double y1, double shaft, double head,
            double head_length) {
  const bool horizontal = y0 == y1;
  // Along the arrow: edges on pixels. Across it: the centre line of a shaft whose edges fall on
  // pixels, and a head of the same parity.
  const double from = horizontal ? p.E(x0) : p.E(y0);
  const double tip = horizontal ? p.E(x1) : p.E(y1);
  const int shaft_px = std::max(1, int(std::lround(shaft * p.unit())));
  const double centre = p.C(horizontal ? y0 : x0, shaft_px);
  const double hs = shaft_px / 2.0;
  const double hh = WidthLike(p, head, shaft_px) / 2.0;
  const double dir = tip > from ? 1 : -1;
  const double neck = tip - dir * std::max(2.0, p.E(head_length));
  const std::vector<std::pair<double, double>> local = {
      {from, -hs}, {neck, -hs}, {neck, -hh}, {tip, 0}, {neck, hh}, {neck, hs}, {from, hs}};
  Contour c;
  for (auto [along, across] : local) {
    c.push_back(horizontal ? Pt{along, centre + across} : Pt{centre + across, along});
  }
  return Shape{{c}};
}

Shape Cross(const Painter& p, double cx, double cy, double reach, double bar) {
  const double u = p.unit();
  const double x = cx * u, y = cy * u;
  const double h = bar * u / 2;                          // half the bar's width
  const double notch = h * std::numbers::sqrt2;          // between two arms, from the centre
  const double e = reach * u - h / std::numbers::sqrt2;  // an arm end's centre, along each axis
  const double k = h / std::numbers::sqrt2;
  // Clockwise from the notch above the centre: each arm's end has two corners, then the next
  // notch follows.
  const Pt notches[] = {{0, -notch}, {notch, 0}, {0, notch}, {-notch, 0}};
  const Pt arms[] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
  Contour c;
  for (int i = 0; i < 4; ++i) {
    c.push_back({x + notches[i].x, y + notches[i].y});
    const Pt end{x + arms[i].x * e, y + arms[i].y * e};
    // The arm's direction turned a quarter anticlockwise, then the opposite side.
    const Pt side{arms[i].y, -arms[i].x};
    c.push_back({end.x + side.x * k, end.y + side.y * k});
    c.push_back({end.x - side.x * k, end.y - side.y * k});
  }
  return Shape{{c}};
}

void Photo(Painter& p, double x0, double y0, double x1, double y1, bool evening) {
  // The day is blue and grey, the evening yellow and red, so that the two read apart.
  const Rgb sky = p.FillOf(evening ? Tone::kYellow : Tone::kSky);
  const Rgb sun = p.FillOf(evening ? Tone::kRed : Tone::kYellow);
  const Rgb hill = p.FillOf(evening ? Tone::kWood : Tone::kGrey);
  const Rgb front = p.FillOf(evening ? Tone::kFolderBack : Tone::kWater);
  const Shape frame = p.Box(x0, y0, x1, y1);
  const double l = p.E(x0), t = p.E(y0), r = p.E(x1), b = p.E(y1);
  const double w = r - l, h = b - t;
  p.Fill(frame, sky);
  p.Clip(frame);
  const double sx = r - w * 0.32;
  const double sy = t + h * 0.32;
  if (p.tiny()) {
    // Two by two pixels, so the sun stays a sharp dot.
    const double x = std::round(sx - 1), y = std::round(sy - 1);
    p.Fill(Shape{{{{x, y}, {x + 2, y}, {x + 2, y + 2}, {x, y + 2}}}}, sun);
  } else {
    const double radius = std::max(1.0, w * 0.14);
    Contour c;
    for (int i = 0; i < 24; ++i) {
      const double a = 2 * kPi * i / 24;
      c.push_back({sx + radius * std::cos(a), sy + radius * std::sin(a)});
    }
    p.Fill(Shape{{c}}, sun);
  }
  p.Fill(Shape{{{{l, b}, {l, t + h * 0.65}, {l + w * 0.36, t + h * 0.4}, {l + w * 0.8, b}}}}, hill);
  p.Fill(Shape{{{{l + w * 0.25, b}, {l + w * 0.7, t + h * 0.62}, {r, t + h * 0.78}, {r, b}}}},
         front);
  p.Unclip();
  p.Outline(frame, p.OutlineOf(Tone::kSky), p.outline());
}

}  // namespace quill::art
