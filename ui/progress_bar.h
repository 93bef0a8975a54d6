// The bar of a progress dialog.
#pragma once

#include <wx/gauge.h>

namespace quill {

// A smooth bar in the row at (x, y) of `width` x `height`. The toolkit draws its bar thinner than
// the row and at the row's foot; at its own height and centred in the row it stands where the
// row is.
inline wxGauge* MakeProgressBar(wxWindow* parent, int range, int x, int y, int width, int height) {
  auto* bar = new wxGauge(parent, wxID_ANY, range, wxPoint(x, y), wxSize(width, height),
                          wxGA_HORIZONTAL | wxGA_SMOOTH);
  const int own = bar->GetBestSize().y;
  if (own > 0 && own < height) bar->SetSize(x, y + (height - own) / 2, width, own);
  return bar;
}

}  // namespace quill
