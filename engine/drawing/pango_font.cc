// Fonts on Pango and fontconfig. Faces are found through fontconfig, so any installed family, or
// the substitute that fontconfig chooses for it, makes a usable font.
#include <fontconfig/fontconfig.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>
#include <new>
#include <string>
#include <string_view>

#include "engine/drawing/functions.h"

namespace {

// Text that Pango accepts: invalid UTF-8 sequences become replacement characters instead of a
// warning and a cut.
std::string ValidUtf8(std::string_view text) {
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string result(valid);
  g_free(valid);
  return result;
}

}  // namespace

// The Pango objects of a font. Pango's objects are not safe to use from two threads at once, so
// every use takes the lock.
struct QuillDrawingFont {
  PangoFontMap* font_map = nullptr;
  PangoContext* context = nullptr;
  PangoFontDescription* description = nullptr;
  PangoAttrList* attributes = nullptr;
  std::string resolved_family;
  int pixel_height = 0;  // the character (em) height the text is laid out at
  mutable std::mutex lock;

  ~QuillDrawingFont() {
    if (attributes != nullptr) pango_attr_list_unref(attributes);
    if (description != nullptr) pango_font_description_free(description);
    if (context != nullptr) g_object_unref(context);
    if (font_map != nullptr) g_object_unref(font_map);
  }

  // A layout of one line for drawing on `cr`, laid out with the font options of `antialias`.
  PangoLayout* Layout(cairo_t* cr, std::string_view line, bool antialias) const {
    pango_cairo_update_context(cr, context);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options,
                                     antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_attributes(layout, attributes);
    const std::string text = ValidUtf8(line);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    return layout;
  }
};

namespace quill::drawing {
namespace {

// The largest whole character height at which the face of `font` (its family, weight and style)
// has a cell, ascent plus descent, of at most `cell` pixels; 0 when the face gives no metrics.
int CharacterHeightForCell(const QuillDrawingFont& font, int cell) {
  constexpr int kReference = 1000;
  // Metrics as the face gives them, not rounded to whole pixels.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(font.context, options);
  cairo_font_options_destroy(options);
  PangoFontDescription* reference = pango_font_description_copy(font.description);
  pango_font_description_set_absolute_size(reference, double{kReference} * PANGO_SCALE);
  PangoFont* loaded = pango_font_map_load_font(font.font_map, font.context, reference);
  pango_font_description_free(reference);
  if (loaded == nullptr) return 0;
  PangoFontMetrics* metrics = pango_font_get_metrics(loaded, nullptr);
  const int64_t reference_cell =
      int64_t{pango_font_metrics_get_ascent(metrics)} + pango_font_metrics_get_descent(metrics);
  pango_font_metrics_unref(metrics);
  g_object_unref(loaded);
  if (reference_cell <= 0) return 0;
  const int64_t height = int64_t{cell} * kReference * PANGO_SCALE / reference_cell;
  return static_cast<int>(
      std::clamp<int64_t>(height, 1, std::numeric_limits<int>::max() / PANGO_SCALE));
}

}  // namespace

QuillDrawingFont* FontCreate(const char* family, size_t family_size, int pixel_height,
                             int cell_height, int bold, int italic, int underline,
                             int strike_through) {
  if (pixel_height <= 0) return nullptr;
  auto* font = new (std::nothrow) QuillDrawingFont;
  if (font == nullptr) return nullptr;
  font->font_map = pango_cairo_font_map_new();
  if (font->font_map == nullptr) {
    delete font;
    return nullptr;
  }
  font->context = pango_font_map_create_context(font->font_map);
  font->description = pango_font_description_new();
  // Without a name, fontconfig's "sans" gives the face the system is set up to use by default.
  const std::string name =
      family_size == 0 ? std::string("sans") : ValidUtf8(std::string_view(family, family_size));
  pango_font_description_set_family(font->description, name.c_str());
  pango_font_description_set_weight(font->description,
                                    bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(font->description,
                                   italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  font->attributes = pango_attr_list_new();
  if (underline) {
    pango_attr_list_insert(font->attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  }
  if (strike_through) pango_attr_list_insert(font->attributes, pango_attr_strikethrough_new(TRUE));

  // Fontconfig substitutes a face for any family; it finds none only when the system has no
  // fonts at all, and then Pango would still hand out a font that draws nothing.
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) {
    delete font;
    return nullptr;
  }
  FcPatternDestroy(match);

  font->pixel_height = cell_height ? CharacterHeightForCell(*font, pixel_height) : pixel_height;
  if (font->pixel_height <= 0) {
    delete font;
    return nullptr;
  }
  pango_font_description_set_absolute_size(font->description,
                                           static_cast<double>(font->pixel_height) * PANGO_SCALE);
  PangoFont* loaded = pango_font_map_load_font(font->font_map, font->context, font->description);
  if (loaded == nullptr) {
    delete font;
    return nullptr;
  }
  PangoFontDescription* found = pango_font_describe(loaded);
  if (const char* resolved = pango_font_description_get_family(found)) {
    font->resolved_family = resolved;
  }
  pango_font_description_free(found);
  g_object_unref(loaded);
  return font;
}

void FontDestroy(QuillDrawingFont* font) { delete font; }

int FontPixelHeight(const QuillDrawingFont* font) { return font->pixel_height; }

const char* FontFamily(const QuillDrawingFont* font) { return font->resolved_family.c_str(); }

void FontMeasure(const QuillDrawingFont* font, const char* text, size_t size, int antialias,
                 int* width, int* height) {
  const std::lock_guard<std::mutex> guard(font->lock);
  // Measured on a surface of the kind that is drawn on, so that both lay the text out alike.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  PangoLayout* layout = font->Layout(cr, std::string_view(text, size), antialias != 0);
  pango_layout_get_pixel_size(layout, width, height);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
}

void FontDraw(const QuillDrawingFont* font, QuillDrawingCanvas* canvas, const char* text,
              size_t size, int x, int y, QuillDrawingColour colour, int antialias) {
  const std::lock_guard<std::mutex> guard(font->lock);
  cairo_t* cr = cairo_create(canvas->surface);
  if (!antialias) {
    // Underline and strike-through lines are rectangles, which follow the context's setting
    // rather than the font's.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  }
  SetSource(cr, colour);
  PangoLayout* layout = font->Layout(cr, std::string_view(text, size), antialias != 0);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_flush(canvas->surface);
}

}  // namespace quill::drawing
