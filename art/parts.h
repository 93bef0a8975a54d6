// The pieces that several pictures are built from: sheets of paper, folders, badges, arrows and
// small photographs. Coordinates are design units of the 16 x 16 grid (outer edges).
#pragma once

#include "art/painter.h"

namespace quill::art {

// A sheet of paper with its top right corner folded over by `fold` units.
void Sheet(Painter& p, double x0, double y0, double x1, double y1, double fold);
// Lines of text on a sheet, one starting at each of `rows` (top edges), from x0 to x1.
void TextLines(Painter& p, double x0, double x1, const std::vector<double>& rows);
// A list: a bullet and a line of text on each row.
void ListLines(Painter& p, double x0, double x1, const std::vector<double>& rows);
// A folder seen from the front, its tab at the top left.
void Folder(Painter& p, double x0, double y0, double x1, double y1);
// A bold green plus in the square from (x0, y0) of `side` units, arms `arm` units wide.
void PlusBadge(Painter& p, double x0, double y0, double side, double arm);
// A five-pointed star centred at (cx, cy).
void Star(Painter& p, double cx, double cy, double radius, Tone tone);
// A four-pointed spark of something new.
void Spark(Painter& p, double cx, double cy, double radius);
// A straight arrow from (x0, y0) to its tip at (x1, y1), horizontal or vertical: the shaft
// `shaft` units wide, the head `head` units wide and `head_length` long.
Shape Arrow(const Painter& p, double x0, double y0, double x1, double y1, double shaft, double head,
            double head_length);
// A diagonal cross centred at (cx, cy) reaching `reach` units from the centre along each axis,
// its bars `bar` units wide, in pixels without snapping.
Shape Cross(const Painter& p, double cx, double cy, double reach, double bar);
// A small photograph: sky, hills and a sun in a frame; `evening` paints it in warmer light.
void Photo(Painter& p, double x0, double y0, double x1, double y1, bool evening);

}  // namespace quill::art
