#pragma once
// Gallery pages of the extended panel, the scroll bar, the list box, the combo box and the page control.
namespace vcl {
class TCustomForm;
}

namespace gallery {

// Extended panels of every kind, a rounded border and one blended over a gradient.
void ExtPanelPage(vcl::TCustomForm& form, int pixelsPerInch);
// Scroll bars across and down: normal, hot, pressed, disabled, custom colours, a short bar, a corner.
void ScrollBarPage(vcl::TCustomForm& form, int pixelsPerInch);
// List boxes: plain with a scroll bar, check boxes (one grayed), three columns, multiple selection, disabled.
void ListBoxPage(vcl::TCustomForm& form, int pixelsPerInch);
// Combo boxes closed in their styles and states, and one open (its list, a window of its own, pictured
// below it).
void ComboBoxPage(vcl::TCustomForm& form, int pixelsPerInch);
// Page controls with tabs on top (the second page active) and below, a label on each page.
void PageControlPage(vcl::TCustomForm& form, int pixelsPerInch);

}  // namespace gallery
