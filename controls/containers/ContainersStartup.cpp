#include "controls/containers/ContainersStartup.h"

#include "controls/containers/editors/xpdxEdit.h"
#include "controls/containers/tree/AlphaSorter.h"
#include "platform/vcl/grid/TCustomdxTreeListControl.h"

namespace xp {

void InitializeContainers() {
  vcl::dxTreeListSortCompareProc = &AlphaSortCompare;
  vcl::RegisterInplaceEditor(vcl::ekText, [] { return std::make_unique<TdxInplaceTreeListTextEditW>(); });
  vcl::RegisterInplaceEditor(vcl::ekButton, [] { return std::make_unique<TdxInplaceTreeListButtonEditW>(); });
  vcl::RegisterInplaceEditor(vcl::ekSpin, [] { return std::make_unique<TdxInplaceTreeListSpinEditW>(); });
}

}  // namespace xp
