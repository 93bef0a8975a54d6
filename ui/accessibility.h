// What assistive technology (a screen reader) reads of the desktop's controls: their names,
// the labels that stand for them, and the status line.
#pragma once

#include <string>

class wxStaticText;
class wxToolBar;
class wxWindow;

namespace quill {

// The name a screen reader announces for the control.
void SetAccessibleName(wxWindow* control, const std::string& name);

// Names every button of the toolbar after its tool's label: the toolbar shows only pictures.
void NameToolbarButtons(wxToolBar* toolbar);

// Makes `label` the control's label, so that a screen reader reads it with the control.
void SetLabelFor(wxStaticText* label, wxWindow* control);

// Marks the control as the window's status line, read with its current text.
void MarkAsStatusLine(wxWindow* control, const std::string& text);

// The name assistive technology reads for the control (for tests).
std::string AccessibleName(wxWindow* control);

}  // namespace quill
