#pragma once
// Theme handlers of the grid pack: the tree list with its check and hyperlink columns, the data-aware
// grid, the newer grid, the inspector with its rows; and the event routines they install.
#include "platform/vcl/graphics/Colors.h"

namespace vcl {
class TObject;
class TcxCustomEdit;
class TCustomdxTreeListControl;
class TdxInspectorRow;
}  // namespace vcl

namespace rt {
class IUITheme;
}

namespace theming {

// The tree-list handler, which the grids' handlers run first.
void ThemeTreeListControl(vcl::TCustomdxTreeListControl& tree, rt::IUITheme& theme);

// The event routines: both edit colours are the theme's in-place edit colour; a grid's in-place text edit
// keeps the shared edit menu; a new inspector row takes the host's current theme; an inspector's text
// is at least as high as the grid's check glyphs.
void TreeListGetEditColor(vcl::TObject* sender, vcl::TColor& color);
void InspectorGetEditColor(vcl::TObject* sender, vcl::TColor& color);
void InitGridInplaceEdit(vcl::TObject* sender, vcl::TObject* item, vcl::TcxCustomEdit& edit);
void InspectorRowCreated(vcl::TObject* sender, vcl::TdxInspectorRow& row);
void InspectorCalcTextHeight(vcl::TObject* sender, int& height);

// Called by RegisterContainerHandlers.
void RegisterGridHandlers();

}  // namespace theming
