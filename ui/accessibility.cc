// Accessible names through the toolkit's accessibility objects (ATK, which the screen readers of
// this system read through AT-SPI).
#include "ui/accessibility.h"

#include <gtk/gtk.h>
#include <wx/dataview.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/window.h>

#include <algorithm>

namespace quill {
namespace {

// The button inside a toolbar's item, which takes the focus and which a screen reader reads.
GtkWidget* ItemButton(GtkToolbar* toolbar, int index) {
  GtkToolItem* item = gtk_toolbar_get_nth_item(toolbar, index);
  return GTK_IS_TOOL_BUTTON(item) ? gtk_bin_get_child(GTK_BIN(item)) : nullptr;
}

// The widget that stands for the control: the tree itself for a list, the first button of a
// toolbar, the widget otherwise.
GtkWidget* WidgetOf(wxWindow* control) {
  if (auto* list = dynamic_cast<wxDataViewCtrl*>(control)) return list->GtkGetTreeView();
  if (auto* toolbar = dynamic_cast<wxToolBar*>(control)) {
    return ItemButton(toolbar->GTKGetToolbar(), 0);
  }
  return static_cast<GtkWidget*>(control->GetHandle());
}

AtkObject* AccessibleOf(wxWindow* control) {
  GtkWidget* widget = control != nullptr ? WidgetOf(control) : nullptr;
  return widget != nullptr ? gtk_widget_get_accessible(widget) : nullptr;
}

}  // namespace

void SetAccessibleName(wxWindow* control, const std::string& name) {
  if (AtkObject* accessible = AccessibleOf(control)) atk_object_set_name(accessible, name.c_str());
}

void NameToolbarButtons(wxToolBar* toolbar) {
  GtkToolbar* bar = toolbar->GTKGetToolbar();
  if (bar == nullptr) return;
  // The toolkit keeps one item per tool, separators included, in the same order.
  const int count = std::min<int>(gtk_toolbar_get_n_items(bar), int(toolbar->GetToolsCount()));
  for (int i = 0; i < count; ++i) {
    GtkWidget* button = ItemButton(bar, i);
    const wxToolBarToolBase* tool = toolbar->GetToolByPos(i);
    if (button != nullptr && tool != nullptr && !tool->IsSeparator()) {
      atk_object_set_name(gtk_widget_get_accessible(button),
                          tool->GetLabel().utf8_string().c_str());
    }
  }
}

void SetLabelFor(wxStaticText* label, wxWindow* control) {
  auto* label_widget = static_cast<GtkWidget*>(label->GetHandle());
  GtkWidget* target = WidgetOf(control);
  if (GTK_IS_LABEL(label_widget) && target != nullptr) {
    gtk_label_set_mnemonic_widget(GTK_LABEL(label_widget), target);
  }
  SetAccessibleName(control, label->GetLabel().utf8_string());
}

void MarkAsStatusLine(wxWindow* control, const std::string& text) {
  if (AtkObject* accessible = AccessibleOf(control)) {
    atk_object_set_role(accessible, ATK_ROLE_STATUSBAR);
    atk_object_set_name(accessible, text.c_str());
  }
}

std::string AccessibleName(wxWindow* control) {
  AtkObject* accessible = AccessibleOf(control);
  const char* name = accessible != nullptr ? atk_object_get_name(accessible) : nullptr;
  return name != nullptr ? name : "";
}

}  // namespace quill
