// Turning drawings into files: PNG and SVG bytes from Cairo, and files written only when their
// bytes change.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

namespace quill::art {

using Bytes = std::vector<uint8_t>;

// Draws on a transparent (ARGB32) or opaque (RGB24) surface of the given size and returns it as
// a PNG file; empty when Cairo fails.
Bytes DrawPng(int width, int height, cairo_format_t format,
              const std::function<void(cairo_t*)>& draw);
// Draws on an SVG surface of the given size in points and returns the SVG text.
Bytes DrawSvg(double width, double height, const std::function<void(cairo_t*)>& draw);

// Writes `bytes` to `path` (creating its folder) unless the file holds exactly these bytes
// already, so that an unchanged output keeps its time and nothing built from it is built again.
// False when writing fails.
bool WriteIfChanged(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace quill::art
