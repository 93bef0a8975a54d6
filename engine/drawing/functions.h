// The functions of the drawing module's table, on Cairo (canvases) and Pango (fonts). Only the
// module's own files include this.
#pragma once

#include <cairo.h>

#include "engine/drawing_table.h"

// A canvas is a Cairo image surface (ARGB32, premultiplied alpha).
struct QuillDrawingCanvas {
  cairo_surface_t* surface = nullptr;
};

namespace quill::drawing {

QuillDrawingCanvas* CanvasCreate(int width, int height);
void CanvasDestroy(QuillDrawingCanvas* canvas);
void CanvasFill(QuillDrawingCanvas* canvas, QuillDrawingColour colour);
void CanvasFillRectangle(QuillDrawingCanvas* canvas, double x, double y, double width,
                         double height, QuillDrawingColour colour);
void CanvasFillPolygon(QuillDrawingCanvas* canvas, const QuillDrawingPoint* points, size_t count,
                       QuillDrawingColour colour);
void CanvasDraw(QuillDrawingCanvas* target, const QuillDrawingCanvas* source, uint8_t opacity);
const unsigned char* CanvasPixels(QuillDrawingCanvas* canvas, int* stride);

// Makes `colour` the source of `cr`.
void SetSource(cairo_t* cr, QuillDrawingColour colour);

QuillDrawingFont* FontCreate(const char* family, size_t family_size, int pixel_height,
                             int cell_height, int bold, int italic, int underline,
                             int strike_through);
void FontDestroy(QuillDrawingFont* font);
const char* FontFamily(const QuillDrawingFont* font);
void FontMeasure(const QuillDrawingFont* font, const char* text, size_t size, int antialias,
                 int* width, int* height);
void FontDraw(const QuillDrawingFont* font, QuillDrawingCanvas* canvas, const char* text,
              size_t size, int x, int y, QuillDrawingColour colour, int antialias);
int FontPixelHeight(const QuillDrawingFont* font);

}  // namespace quill::drawing
