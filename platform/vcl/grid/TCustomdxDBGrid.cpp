/*
 * Sets up both grid classes with nothing published of their own, and presets the filter drop-down
 * class.
 */
#include "platform/vcl/grid/TCustomdxDBGrid.h"

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/grid/TdxDBGridFilterPopupListBox.h"

namespace vcl {

VCL_DEFINE_CLASS(TCustomdxDBGrid) {}
VCL_DEFINE_CLASS(TdxDBGrid) {}

TCustomdxDBGrid::TCustomdxDBGrid() : FPopupListBoxClass(&TdxDBGridFilterPopupListBox::StaticClass()) {}

}  // namespace vcl
