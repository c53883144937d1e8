#include "controls/containers/ContainersStartup.h"

#include "controls/basic/lists/XPScrolls.h"
#include "controls/containers/automation/cxAutomation.h"
#include "controls/containers/combo/XPSearch.h"
#include "controls/containers/combo/xpdxCombo.h"
#include "controls/containers/editors/xpdxEdit.h"
#include "controls/containers/sections/XPSplit.h"
#include "controls/containers/tree/AlphaSorter.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/grid/TCustomdxTreeListControl.h"
#include "runtime/forms/FormPlacement.h"

namespace xp {

namespace {

// A themed scroll bar owned by the tree list, whose scroll codes go to the list as scroll messages
// (the codes share their numbers with SB_*).
vcl::TWinControl* MakeTreeListScrollBar(vcl::TCustomdxTreeListControl& owner, vcl::TScrollBarKind kind) {
  auto& bar = owner.NewComponent<TXPScrollBar>();
  bar.SetKind(kind);
  if (kind == vcl::sbVertical)
    bar.SetWidth(vcl::GetSystemMetrics(vcl::SM_CXVSCROLL));
  else
    bar.SetHeight(vcl::GetSystemMetrics(vcl::SM_CYHSCROLL));
  bar.SetTabStop(false);
  bar.OnScroll = [&owner, kind](vcl::TObject*, vcl::TScrollCode code, int& position) {
    owner.Perform(kind == vcl::sbVertical ? vcl::WM_VSCROLL : vcl::WM_HSCROLL,
                  static_cast<vcl::WPARAM>(vcl::MAKELPARAM(static_cast<int>(code), position)));
    vcl::SCROLLINFO info;
    owner.GetVScrollInfo(info);
    if (kind == vcl::sbVertical) position = info.nPos;
  };
  return &bar;
}

}  // namespace

void InitializeContainers() {
  vcl::dxTreeListSortCompareProc = &AlphaSortCompare;
  vcl::dxScrollBarFactory = &MakeTreeListScrollBar;
  vcl::RegisterInplaceEditor(vcl::ekText, [] { return std::make_unique<TdxInplaceTreeListTextEditW>(); });
  vcl::RegisterInplaceEditor(vcl::ekButton, [] { return std::make_unique<TdxInplaceTreeListButtonEditW>(); });
  vcl::RegisterInplaceEditor(vcl::ekSpin, [] { return std::make_unique<TdxInplaceTreeListSpinEditW>(); });
  vcl::RegisterInplaceEditor(vcl::ekDropDown, [] { return std::make_unique<TdxInplaceTreeListDropDownEditW>(); });
  vcl::RegisterInplaceEditor(vcl::ekPick, [] { return std::make_unique<TdxInplaceTreeListPickEditW>(); });
  RegisterGridEditorAutomation();
  RegisterSearchEditAutomation();
  // Read at each use: the forms key is set by the runtime's start-up, which may come later.
  SectionsLayoutRootProc = &rt::GetFormsRegistryKey;
}

}  // namespace xp
