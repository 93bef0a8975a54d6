// The main window's layout: where each control stands for a given inner size. Horizontal
// positions and widths follow fixed formulas from the window's width; the rows at the bottom are
// stacked upwards from the panel's bottom with the controls' own heights, keeping the formulas'
// gaps, so that rows never overlap whatever heights the toolkit gives its controls.
#pragma once

namespace quill {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

struct MainLayoutInput {
  int width = 0;   // inner width of the window
  int height = 0;  // inner height of the window
  // The bars that share the inner height with the panel; 0 when the toolkit keeps them out of
  // the inner size.
  int menu_bar_height = 0;
  int toolbar_height = 0;
  int status_bar_height = 0;
  // The heights the toolkit wants for a label and a drop-down box, and the size of a one-button
  // toolbar.
  int label_height = 15;
  int box_height = 21;
  int button_width = 24;
  int button_height = 24;
};

struct MainLayout {
  Rect panel;  // in the window; everything below is in the panel
  Rect file_list;
  int list_column_width = 0;
  Rect folder_label;
  Rect folder_box;
  Rect folder_button;
  Rect format_label;
  Rect format_box;
  Rect format_button;
  Rect convert_button;
};

inline constexpr int kMinimumInnerWidth = 510;
inline constexpr int kMinimumInnerHeight = 330;

MainLayout LayoutMainWindow(const MainLayoutInput& in);

}  // namespace quill
