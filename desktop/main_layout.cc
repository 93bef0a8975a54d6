// The main window's layout arithmetic.
#include "desktop/main_layout.h"

#include <algorithm>

namespace quill {

MainLayout LayoutMainWindow(const MainLayoutInput& in) {
  const int w = in.width;
  const int t = in.height - in.menu_bar_height - in.toolbar_height - in.status_bar_height;
  MainLayout out;
  out.panel = {0, in.toolbar_height, w, std::max(0, t - 10)};
  const int bottom = out.panel.height;
  // A label stands at least 15 pixels above its box (the label's text is shorter than its
  // box's offset); a taller label pushes its row up.
  const int label_step = std::max(15, in.label_height);
  const int box_width = std::max(0, w - 130);

  out.format_box = {10, bottom - 8 - in.box_height, box_width, in.box_height};
  out.format_label = {10, out.format_box.y - label_step, 380, in.label_height};
  out.folder_box = {10, out.format_label.y - 4 - in.box_height, box_width, in.box_height};
  out.folder_label = {10, out.folder_box.y - label_step, 380, in.label_height};
  out.file_list = {10, 10, box_width, std::max(0, out.folder_label.y - 5 - 10)};
  out.list_column_width = std::max(0, w - 160);

  // The small buttons stand beside their boxes, centred on them.
  const auto beside = [&](const Rect& box) {
    return Rect{w - 114, box.y + (box.height - in.button_height) / 2, in.button_width,
                in.button_height};
  };
  out.folder_button = beside(out.folder_box);
  out.format_button = beside(out.format_box);
  out.convert_button = {w - 110, 10, 100, 100};
  return out;
}

}  // namespace quill
