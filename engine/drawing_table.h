// The drawing functions that the drawing module hands to the engine, as one table of plain C
// types: the engine and the module share this header and nothing else, so the engine never sees
// a type of the drawing libraries.
#pragma once

#include <stddef.h>
#include <stdint.h>

extern "C" {

// A 32-bit canvas and a font of the module; the engine only passes them back.
struct QuillDrawingCanvas;
struct QuillDrawingFont;

// A colour with straight (not premultiplied) alpha.
struct QuillDrawingColour {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
  uint8_t alpha;
};

struct QuillDrawingPoint {
  double x;
  double y;
};

struct QuillDrawingTable {
  // The table's layout version; the engine uses a table of its own version only.
  uint32_t version;

  // A transparent canvas, or null when it cannot be made.
  QuillDrawingCanvas* (*canvas_create)(int width, int height);
  void (*canvas_destroy)(QuillDrawingCanvas* canvas);
  // Every pixel becomes the colour, written as it is.
  void (*canvas_fill)(QuillDrawingCanvas* canvas, QuillDrawingColour colour);
  // Anti-aliased shapes blended over the canvas; the polygon fills by the even-odd rule.
  void (*canvas_fill_rectangle)(QuillDrawingCanvas* canvas, double x, double y, double width,
                                double height, QuillDrawingColour colour);
  void (*canvas_fill_polygon)(QuillDrawingCanvas* canvas, const QuillDrawingPoint* points,
                              size_t count, QuillDrawingColour colour);
  // Draws `source` at (0, 0) over `target` with a global opacity (0 to 255).
  void (*canvas_draw)(QuillDrawingCanvas* target, const QuillDrawingCanvas* source,
                      uint8_t opacity);
  // The pixels: 32-bit words 0xAARRGGBB in the machine's byte order with premultiplied alpha,
  // top row first, `*stride` bytes a row. Valid until the canvas is drawn on again.
  const unsigned char* (*canvas_pixels)(QuillDrawingCanvas* canvas, int* stride);

  // A font of `family` (UTF-8, `family_size` bytes; none: the system's default face), or null
  // when the system has no font to give. `pixel_height` is its character (em) height or, with
  // `cell_height`, the height of its character cell (ascent plus descent), which the face's own
  // proportions turn into the largest whole character height whose cell does not exceed it.
  QuillDrawingFont* (*font_create)(const char* family, size_t family_size, int pixel_height,
                                   int cell_height, int bold, int italic, int underline,
                                   int strike_through);
  void (*font_destroy)(QuillDrawingFont* font);
  // The family the font was found as; valid as long as the font.
  const char* (*font_family)(const QuillDrawingFont* font);
  // The advance width and line height of one line of UTF-8 text as font_draw lays it out.
  void (*font_measure)(const QuillDrawingFont* font, const char* text, size_t size, int antialias,
                       int* width, int* height);
  // Draws one line with its top-left corner at (x, y): blended when smooth, written as it is
  // (colour and opacity together) when not.
  void (*font_draw)(const QuillDrawingFont* font, QuillDrawingCanvas* canvas, const char* text,
                    size_t size, int x, int y, QuillDrawingColour colour, int antialias);
  // The character (em) height in pixels that the font lays text out at.
  int (*font_pixel_height)(const QuillDrawingFont* font);
};

// The module's one entry point.
typedef const QuillDrawingTable* (*QuillDrawingEntry)(void);

}  // extern "C"

namespace quill {

inline constexpr uint32_t kDrawingTableVersion = 2;
// The module's name (its file is platform::ModuleFileName of it) and its entry point.
inline constexpr char kDrawingModuleName[] = "quill_drawing";
inline constexpr char kDrawingEntryName[] = "QuillDrawingFunctions";

}  // namespace quill
