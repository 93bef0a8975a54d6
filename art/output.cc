// PNG and SVG encoding through Cairo, and writing files that changed.
#include "art/output.h"

#include <cairo-svg.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace quill::art {
namespace {

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<Bytes*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Any failure inside `draw` leaves the context in an error state, so the context's status is read
// here, before cairo_destroy releases it.
Bytes DrawPng(int width, int height, cairo_format_t format,
              const std::function<void(cairo_t*)>& draw) {
  cairo_surface_t* surface = cairo_image_surface_create(format, width, height);
  cairo_t* cr = cairo_create(surface);
  draw(cr);
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  // Flushing pushes pending drawing into the image data before it is encoded.
  cairo_surface_flush(surface);
  Bytes png;
  if (!drawn || cairo_surface_write_to_png_stream(surface, Append, &png) != CAIRO_STATUS_SUCCESS) {
    // A failed encode may already have appended part of a file, so the result is emptied rather
    // than returned half written.
    png.clear();
  }
  cairo_surface_destroy(surface);
  return png;
}

Bytes DrawSvg(double width, double height, const std::function<void(cairo_t*)>& draw) {
  Bytes svg;
  // Cairo writes into `svg` through Append while drawing and finishing, so `svg` is declared first
  // and outlives the surface.
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(Append, &svg, width, height);
  cairo_t* cr = cairo_create(surface);
  draw(cr);
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  // The SVG text is complete once the surface is finished.
  cairo_surface_finish(surface);
  const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!drawn || !finished) svg.clear();
  return svg;
}

bool WriteIfChanged(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      const Bytes old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // Sizes are compared first so that std::equal stays within `bytes`. A missing or unreadable
      // file skips the comparison and is written.
      if (old.size() == bytes.size() && std::equal(old.begin(), old.end(), bytes.begin())) {
        return true;
      }
    }
  }
  std::error_code ec;
  // Errors are ignored here: a folder that cannot be made shows up when the file is opened below.
  std::filesystem::create_directories(path.parent_path(), ec);
  // Written beside the target and renamed over it, so that a build never sees half a file.
  std::filesystem::path temporary = path;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A stream that failed to open or to write fails this flush, so nothing is renamed over the
    // target.
    if (!out.flush()) return false;
  }
  // std::filesystem::rename replaces an existing file at `path`.
  std::filesystem::rename(temporary, path, ec);
  return !ec;
}

}  // namespace quill::art
