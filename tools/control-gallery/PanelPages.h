#pragma once
// Gallery pages of the extended panel, the scroll bar, the list box, the combo box and the page control.
namespace vcl {
class TCustomForm;
}

namespace gallery {

// Extended panels of every kind, a rounded border and one blended over a gradient.
void ExtPanelPage(vcl::TCustomForm& form, int pixelsPerInch);

}  // namespace gallery
