// A contact sheet of the drawn pictures for people to judge them: every menu picture of both
// themes at every toolbar size, on a light and on a dark ground, enlarged with square pixels;
// below them the program's icon at each size and the banner.
//
//   quill_contact_sheet <picture folder> <icon folder> <sheet.png> [scale] [size...]
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/icons.h"

namespace {

struct Ground {
  double grey;
  const char* name;
};

// Paints a PNG file at (x, y) enlarged `scale` times, pixel for pixel.
void Paste(cairo_t* cr, const std::string& path, double x, double y, double scale) {
  cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "quill_contact_sheet: cannot read %s\n", path.c_str());
  } else {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_surface_destroy(picture);
}

void Label(cairo_t* cr, const std::string& text, double x, double y, double grey) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 14);
  const double ink = grey > 0.5 ? 0.15 : 0.85;
  cairo_set_source_rgb(cr, ink, ink, ink);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: quill_contact_sheet <picture folder> <icon folder> <sheet.png> [scale] "
                 "[size...]\n");
    return 2;
  }
  const std::string pictures = argv[1], icons = argv[2];
  const double scale = argc > 4 ? std::atof(argv[4]) : 4;
  std::vector<int> sizes;
  for (int i = 5; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {16, 24, 32, 48, 64};
  const char* themes[] = {"handdrawn", "flat"};
  const Ground grounds[] = {{0.94, "light"}, {0.17, "dark"}};
  const auto names = quill::art::Icons();
  const double gap = 8, label = 150;

  double width = 0, height = 0;
  for (int size : sizes) {
    width = std::max(width, label + names.size() * (size * scale + gap));
    height += 4 * (size * scale + gap);
  }
  const int app_sizes[] = {16, 24, 32, 48, 64, 128, 256};
  double app_width = label;
  for (int size : app_sizes) app_width += size * scale / 2 + gap;
  width = std::max({width, app_width, label + 360 * scale / 2});
  height += 2 * (256 * scale / 2 + gap) + 2 * (40 * scale / 2 + gap);

  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(width), int(height));
  cairo_t* cr = cairo_create(sheet);
  double y = 0;
  for (const char* theme : themes) {
    for (const Ground& ground : grounds) {
      for (int size : sizes) {
        const double row = size * scale + gap;
        cairo_rectangle(cr, 0, y, width, row);
        cairo_set_source_rgb(cr, ground.grey, ground.grey, ground.grey);
        cairo_fill(cr);
        Label(cr, std::string(theme) + " " + std::to_string(size), 6, y + 20, ground.grey);
        double x = label;
        for (const auto& icon : names) {
          Paste(cr,
                pictures + "/" + theme + "/icons/" + std::string(icon.file) + "_" +
                    std::to_string(size) + ".png",
                x, y + gap / 2, scale);
          x += size * scale + gap;
        }
        y += row;
      }
    }
  }
  // The program's icon and the banner at half the scale.
  for (const Ground& ground : grounds) {
    const double row = 256 * scale / 2 + gap;
    cairo_rectangle(cr, 0, y, width, row + 40 * scale / 2 + gap);
    cairo_set_source_rgb(cr, ground.grey, ground.grey, ground.grey);
    cairo_fill(cr);
    Label(cr, std::string("icon, ") + ground.name, 6, y + 20, ground.grey);
    double x = label;
    for (int size : app_sizes) {
      Paste(cr, icons + "/quillpix_" + std::to_string(size) + ".png", x, y + gap / 2, scale / 2);
      x += size * scale / 2 + gap;
    }
    y += row;
    Paste(cr, pictures + "/banner.png", label, y, scale / 2);
    y += 40 * scale / 2 + gap;
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(sheet, argv[3]) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  return ok ? 0 : 1;
}
