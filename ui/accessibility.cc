// Accessible names through the toolkit's accessibility objects (ATK, which the screen readers of
// this system read through AT-SPI).
#include "ui/accessibility.h"

#include <gtk/gtk.h>
#include <wx/dataview.h>
#include <wx/stattext.h>
#include <wx/window.h>

namespace quill {
namespace {

// The widget that stands for the control: the tree itself for a list, the widget otherwise.
GtkWidget* WidgetOf(wxWindow* control) {
  if (auto* list = dynamic_cast<wxDataViewCtrl*>(control)) return list->GtkGetTreeView();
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
