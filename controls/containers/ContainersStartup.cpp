#include "controls/containers/ContainersStartup.h"

#include "controls/containers/tree/AlphaSorter.h"
#include "platform/vcl/grid/TCustomdxTreeListControl.h"

namespace xp {

void InitializeContainers() {
  vcl::dxTreeListSortCompareProc = &AlphaSortCompare;
}

}  // namespace xp
