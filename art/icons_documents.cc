// Pictures of paper: a new sheet, files added, the output format, lists in and out, copies, a
// selection, the search for a converter and the conversion itself.
#include <cmath>
#include <numbers>

#include "art/icons.h"
#include "art/parts.h"

namespace quill::art {
namespace {

// Three letters, each three cells wide and five high.
constexpr std::string_view kLetterJ[] = {"..#", "..#", "..#", "#.#", ".#."};
constexpr std::string_view kLetterP[] = {"##.", "#.#", "##.", "#..", "#.."};
constexpr std::string_view kLetterG[] = {".##", "#..", "#.#", "#.#", ".##"};

// The spark of something new, pixel by pixel for the smallest size.
// The arrow of a conversion, from below the first picture into the second.
constexpr std::string_view kConvertArrow16[] = {".ooo.....", ".o##o....", ".o###o...", ".o####o..",
                                                ".o#####o.", ".o####o..", ".ooo#o...", "....o...."};
constexpr std::string_view kSpark16[] = {"...o...", "..o#o..", "..o#o..", "oo###oo",
                                         "..o#o..", "..o#o..", "...o..."};

}  // namespace

void DrawNew(Painter& p) {
  Sheet(p, 2, 2, 12, 15, 3);
  if (p.tiny()) {
    p.PixelArt({std::begin(kSpark16), std::end(kSpark16)}, 9, 0, Tone::kYellow);
    return;
  }
  TextLines(p, 4, 10, {7, 9.5, 12});
  Spark(p, 12.5, 3.5, 3.5);
}

void DrawAdd(Painter& p) {
  Sheet(p, 1, 0, 12, 14, 3);
  TextLines(p, 3, 10, p.tiny() ? std::vector<double>{5, 7, 9} : std::vector<double>{5, 7, 9, 11});
  PlusBadge(p, 8, 8, 8, 3);
}

void DrawInFiles(Painter& p) {
  Sheet(p, 5, 0, 15, 11, 3);
  Sheet(p, 1, 3, 11, 15, 3);
  TextLines(p, 3, 9, {7, 9, 11});
  PlusBadge(p, 8, 8, 8, 3);
}

void DrawOutFormat(Painter& p) {
  Sheet(p, 3, 0, 14, 12, 3);
  TextLines(p, 5, 11, {5, 7});
  // A badge with the letters of the format, its cells whole pixels at every size.
  const double cell = std::max(1.0, std::floor(p.unit()));
  const double pad_y = p.tiny() ? 0 : cell;
  const double pad_x = std::max(1.0, cell);
  const double o = p.outline();
  const double width = 11 * cell + 2 * (o + pad_x);
  const double height = 5 * cell + 2 * (o + pad_y);
  const double left = std::floor((p.size() - width) / 2);
  const double bottom = p.size() - (p.tiny() ? 1 : std::round(p.unit()));
  const double top = bottom - height;
  p.Draw(Shape{{{{left, top}, {left + width, top}, {left + width, bottom}, {left, bottom}}}},
         Tone::kRed);
  const double x = left + o + pad_x, y = top + o + pad_y;
  const Rgb white = p.FillOf(Tone::kWhite);
  p.Glyph({std::begin(kLetterJ), std::end(kLetterJ)}, x, y, cell, white);
  p.Glyph({std::begin(kLetterP), std::end(kLetterP)}, x + 4 * cell, y, cell, white);
  p.Glyph({std::begin(kLetterG), std::end(kLetterG)}, x + 8 * cell, y, cell, white);
}

void DrawImportFiles(Painter& p) {
  Sheet(p, 5, 0, 15, 16, 3);
  ListLines(p, 7, 13, {5, 8, 11});
  p.Draw(Arrow(p, 0, 10.5, 10, 10.5, 3, 7, 4), Tone::kBlue);
}

void DrawExportFiles(Painter& p) {
  Sheet(p, 1, 0, 11, 16, 3);
  ListLines(p, 3, 9, {5, 8, 11});
  p.Draw(Arrow(p, 6, 10.5, 16, 10.5, 3, 7, 4), Tone::kGreen);
}

void DrawCopy(Painter& p) {
  Sheet(p, 1, 0, 10, 11, 3);
  TextLines(p, 3, 7, {4, 6, 8});
  Sheet(p, 6, 5, 15, 16, 3);
  TextLines(p, 8, 13, {9, 11, 13});
}

void DrawSelectAll(Painter& p) {
  // Selected rows inside a dashed frame of marching ants.
  const Rgb rows = p.FillOf(Tone::kBlue);
  const int w = p.outline();
  const double e0 = p.E(1) + w / 2.0, e1 = p.E(15) - w / 2.0;
  p.Fill(p.Box(1, 1, 15, 15), p.FillOf(Tone::kLightBlue));
  for (double row : {4.0, 7.0, 10.0}) {
    p.Fill(p.Box(4, row, row == 10.0 ? 9 : 12, row + 2), rows);
  }
  const double dash = std::max(2.0, std::round(2 * p.unit()));
  p.Dashed({{e0, e0}, {e1, e0}, {e1, e1}, {e0, e1}}, w, p.Ink(), dash,
           std::max(1.0, std::round(p.unit())));
}

void DrawCustomConverter(Painter& p) {
  Sheet(p, 1, 0, 11, 14, 3);
  TextLines(p, 3, 8, {5, 7});
  // A magnifying glass: the handle first, the lens over it.
  const double hw = std::max(2.0, std::round(2.4 * p.unit()));
  p.Line({{p.E(12.2), p.E(12.2)}, {p.E(15), p.E(15)}}, hw, p.FillOf(Tone::kWood), true);
  const Shape lens = p.Ellipse(5, 5, 14, 14);
  p.Fill(lens, p.FillOf(Tone::kLightBlue), 0.85);
  p.Outline(lens, p.OutlineOf(Tone::kGrey), std::max(1, int(std::lround(p.unit() * 1.4))));
}

void DrawConvert(Painter& p) {
  // One picture turns into another: an arrow leads down from the first and into the second.
  Photo(p, 0, 0, 10, 8, false);
  Photo(p, 7, 8, 16, 16, true);
  if (p.tiny()) {
    p.PixelArt({std::begin(kConvertArrow16), std::end(kConvertArrow16)}, 0, 7, Tone::kGreen);
    return;
  }
  const double l = p.E(1), r = p.E(4), top = p.E(7), bottom = p.E(13);
  const double head_top = p.E(8), head_bottom = p.E(15);
  const double tip = p.E(8);
  // The elbow is a quarter circle.
  const double bend = (bottom - top) * 0.45;
  Contour arrow{{l, top}};
  const int steps = 8;
  for (int i = 0; i <= steps; ++i) {
    const double a = std::numbers::pi / 2 * i / steps;
    arrow.push_back({l + bend - bend * std::cos(a), bottom - bend + bend * std::sin(a)});
  }
  arrow.push_back({r, bottom});
  arrow.push_back({r, head_bottom});
  arrow.push_back({tip, (head_top + head_bottom) / 2});
  arrow.push_back({r, head_top});
  arrow.push_back({r, top});
  p.Draw(Shape{{arrow}}, Tone::kGreen);
}

}  // namespace quill::art
