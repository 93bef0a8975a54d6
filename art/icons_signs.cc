// Signs and things: the way out, deleting, an error, the settings gear, help, mail, the web,
// updates and the program's information.
#include <cmath>
#include <numbers>

#include "art/icons.h"
#include "art/parts.h"

namespace quill::art {
namespace {

constexpr double kPi = std::numbers::pi;

// At the smallest size the glyphs are drawn pixel by pixel.
constexpr std::string_view kQuestion16[] = {".####.", "##..##", "....##", "...##.", "..##..",
                                            "..##..", "......", "..##..", "..##.."};
constexpr std::string_view kCross16[] = {
    ".oo......oo.", "o##o....o##o", "o###o..o###o", ".o###oo###o.", "..o######o..", "...o####o...",
    "...o####o...", "..o######o..", ".o###oo###o.", "o###o..o###o", "o##o....o##o", ".oo......oo."};
constexpr std::string_view kSmallCross16[] = {"##....##", "###..###", ".######.", "..####..",
                                              "..####..", ".######.", "###..###", "##....##"};
constexpr std::string_view kInfo16[] = {".##.", ".##.", "....", "###.", ".##.",
                                        ".##.", ".##.", ".##.", "####"};

// A point on a circle round (cx, cy) in pixels, at an angle in degrees (clockwise from the
// right, as the screen's y axis points down).
Pt OnCircle(double cx, double cy, double r, double degrees) {
  const double a = degrees * kPi / 180;
  return {cx + r * std::cos(a), cy + r * std::sin(a)};
}

// A round badge for a glyph: the circle, then the glyph drawn by `glyph`.
void RoundBadge(Painter& p, Tone tone) { p.Draw(p.Ellipse(1, 1, 15, 15), tone); }

}  // namespace

void DrawExit(Painter& p) {
  // An open door and the way out of it.
  const Shape doorway = p.Box(2, 1, 11, 15);
  p.Draw(doorway, Tone::kGrey);
  p.Fill(p.Box(3, 2, 10, 15), p.Ink());
  p.Draw(p.Polygon({{2, 1}, {7, 3}, {7, 16}, {2, 15}}), Tone::kWood);
  p.Draw(Arrow(p, 6, 8.5, 16, 8.5, 3, 7, 4), Tone::kRed);
}

void DrawDelete(Painter& p) {
  if (p.tiny()) {
    p.PixelArt({std::begin(kCross16), std::end(kCross16)}, 2, 2, Tone::kRed);
  } else {
    p.Draw(Cross(p, 8, 8, 6.5, 3.6), Tone::kRed);
  }
}

void DrawError(Painter& p) {
  RoundBadge(p, Tone::kRed);
  if (p.tiny()) {
    p.Glyph({std::begin(kSmallCross16), std::end(kSmallCross16)}, 4, 4, 1, p.FillOf(Tone::kWhite));
  } else {
    p.Fill(Cross(p, 8, 8, 3.6, 2.2), p.FillOf(Tone::kWhite));
  }
}

void DrawPreferences(Painter& p) {
  // A gear of eight teeth around a hole.
  const double c = 8 * p.unit();
  const double outer = 7 * p.unit(), root = 5.2 * p.unit(), hole = 2.2 * p.unit();
  const int teeth = 8;
  const double period = 360.0 / teeth;
  Contour rim, inner;
  for (int i = 0; i < teeth; ++i) {
    const double a = i * period - 90;
    rim.push_back(OnCircle(c, c, outer, a - 0.2 * period));
    rim.push_back(OnCircle(c, c, outer, a + 0.2 * period));
    rim.push_back(OnCircle(c, c, root, a + 0.32 * period));
    rim.push_back(OnCircle(c, c, root, a + 0.68 * period));
  }
  for (int i = 0; i < 32; ++i) inner.push_back(OnCircle(c, c, hole, i * 360.0 / 32));
  p.Draw(Shape{{rim, inner}}, Tone::kGrey);
}

void DrawHelp(Painter& p) {
  RoundBadge(p, Tone::kBlue);
  const Rgb white = p.FillOf(Tone::kWhite);
  if (p.tiny()) {
    p.Glyph({std::begin(kQuestion16), std::end(kQuestion16)}, 5, 3, 1, white);
    return;
  }
  const double u = p.unit();
  const double w = std::round(2.2 * u);
  std::vector<Pt> hook;
  for (int a = 190; a <= 400; a += 10) hook.push_back(OnCircle(8 * u, 6 * u, 2.6 * u, a));
  hook.push_back({8 * u, 8.9 * u});
  hook.push_back({8 * u, 9.8 * u});
  p.Line(hook, w, white, true);
  p.Fill(p.Ellipse(6.8, 11.2, 9.2, 13.6), white);
}

void DrawEmail(Painter& p) {
  const Shape envelope = p.Box(0, 3, 16, 13);
  p.Draw(envelope, Tone::kPaper);
  const double l = p.E(0), t = p.E(3), r = p.E(16), b = p.E(13);
  const double o = p.outline();
  const Pt fold{(l + r) / 2, t + (b - t) * 0.62};
  p.Clip(envelope);
  p.Fill(Shape{{{{l, t}, {r, t}, fold}}}, p.FillOf(Tone::kPaperShade));
  p.Line({{l, t}, fold, {r, t}}, o * 1.5, p.OutlineOf(Tone::kPaper));
  p.Unclip();
}

void DrawWeb(Painter& p) {
  // A globe with its meridians and parallels.
  const Shape globe = p.Ellipse(1, 1, 15, 15);
  p.Draw(globe, Tone::kLightBlue);
  const Rgb lines = p.OutlineOf(Tone::kBlue);
  const int w = p.detail();
  p.Clip(globe);
  const double mid = p.C(8, w);
  p.Line({{0, mid}, {double(p.size()), mid}}, w, lines);
  p.Line({{mid, 0}, {mid, double(p.size())}}, w, lines);
  // The smallest globe keeps only the equator and three meridians.
  if (!p.tiny()) {
    for (double row : {4.5, 11.5}) {
      const double y = p.C(row, w);
      p.Line({{0, y}, {double(p.size()), y}}, w, lines);
    }
  }
  p.Outline(p.Ellipse(4, 1, 12, 15), lines, w);
  p.Unclip();
  p.Outline(globe, p.OutlineOf(Tone::kBlue), p.outline());
}

void DrawUpdates(Painter& p) {
  // A ring of arrow turning clockwise.
  const double u = p.unit();
  const double c = 8 * u;
  const double outer = 6.6 * u, inner = 3.4 * u, middle = (outer + inner) / 2;
  const double from = -35, to = 215;
  Contour arrow;
  for (double a = from; a <= to; a += 5) arrow.push_back(OnCircle(c, c, outer, a));
  arrow.push_back(OnCircle(c, c, outer + 1.4 * u, to));
  arrow.push_back(OnCircle(c, c, middle, to + 62));
  arrow.push_back(OnCircle(c, c, inner - 2.2 * u, to));
  for (double a = to; a >= from; a -= 5) arrow.push_back(OnCircle(c, c, inner, a));
  p.Draw(Shape{{arrow}}, Tone::kGreen);
}

void DrawAbout(Painter& p) {
  RoundBadge(p, Tone::kBlue);
  const Rgb white = p.FillOf(Tone::kWhite);
  if (p.tiny()) {
    p.Glyph({std::begin(kInfo16), std::end(kInfo16)}, 6, 3, 1, white);
    return;
  }
  const double w = std::round(2.4 * p.unit());
  p.Fill(p.Ellipse(6.7, 2.9, 9.3, 5.5), white);
  const double x = p.C(8, int(w));
  p.Line({{x, p.E(7)}, {x, p.E(13)}}, w, white);
}

}  // namespace quill::art
