/*
 * Mirrors a schema's visible features into a tree control and keeps check marks, the features' own
 * selection and the texts in step. SetSchema rebuilds the nodes; after that the tree's events
 * drive the code, through the handlers SetupTreeList installs. A toggle is first pushed down to
 * the children, then every parent is worked out again from its leaves upwards. Nodes hold plain
 * pointers to the engine's features, so a schema must outlive the nodes built from it. The
 * remembered states sit in one map shared by all controllers, so they survive a reload or a new
 * controller.
 */
#include "wizard/pages/InstallationFeaturesController.h"

#include <map>

#include "controls/basic/lists/XPScrolls.h"
#include "controls/containers/tree/XPTreeList.h"
#include "engine/schema/InstallationSchema.h"
#include "engine/shared/InstallerHelpers.h"
#include "platform/vcl/classes/Resources.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCustomImageList.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "runtime/files/ResourceScale.h"
#include "runtime/text/Format.h"

namespace quenor::wizard {

namespace {

using engine::TInstallationFeature;
using vcl::TdxTreeListNode;

// Keyed by name alone, so two features with the same name share one entry.
std::map<std::string, TFeatureState>& FeatureStates() {
  static std::map<std::string, TFeatureState> states;
  return states;
}

TInstallationFeature& FeatureOf(const TdxTreeListNode* Node) { return *static_cast<TInstallationFeature*>(Node->Data()); }

// A required feature is never dropped from the installation, whatever its parent does.
void SetFeatureSelected(TInstallationFeature& Feature, bool Value) { Feature.SetSelected(Value || Feature.Required()); }

// The order must match TFeatureNodeState, because a node's state is used directly as the index
// into the image list: fnsPart = 2 picks the third name.
constexpr const char* kStateImageNames[] = {"TREE_CHECK_FALSE", "TREE_CHECK_TRUE", "TREE_CHECK_PART1",
                                            "TREE_CHECK_GRAYED"};

}  // namespace

// The pointer leads into the map itself: adding other features leaves it valid, ClearFeatureStates
// does not.
TFeatureState* FindFeatureState(const std::string& Name) {
  auto found = FeatureStates().find(Name);
  return found == FeatureStates().end() ? nullptr : &found->second;
}

// The next SetSchema then records a new baseline, and nothing is drawn bold until a selection
// differs from it.
void ClearFeatureStates() { FeatureStates().clear(); }

TInstallationFeaturesAbstractController::TInstallationFeaturesAbstractController()
    : FStateImages(std::make_unique<vcl::TImageList>()) {
  const int size = 16 * rt::GetResourceScale();
  FStateImages->SetSize(size, size);
  for (const char* name : kStateImageNames) {
    vcl::TPngImage png;
    png.LoadFromResourceName(name + rt::GetResourceSuffix());
    vcl::TBitmap bitmap;
    bitmap.Assign(png);
    FStateImages->Add(&bitmap, nullptr);
  }
}

TInstallationFeaturesAbstractController::~TInstallationFeaturesAbstractController() = default;

// The handlers capture this and the image list belongs to this object, so a tree that lives longer
// must lose both first. A second call, or one without SetupTreeList before it, does nothing.
void TInstallationFeaturesAbstractController::DetachEvents() {
  if (!FSetUp) return;
  FSetUp = false;
  auto& tree = TreeList();
  tree.SetStateImages(nullptr);
  tree.OnChangeNode = nullptr;
  tree.OnCollapsed = nullptr;
  tree.OnExpanded = nullptr;
  tree.OnTopNodeChanged = nullptr;
  tree.OnMouseUp = nullptr;
  tree.OnKeyPress = nullptr;
  for (int i = 0; i < tree.ColumnCount(); ++i) tree.Columns(i)->OnCustomDraw = nullptr;
  if (auto* bar = ScrollBar()) bar->OnScroll = nullptr;
}

void TInstallationFeaturesAbstractController::SetupTreeList() {
  auto& tree = TreeList();
  tree.SetHideSelection(false);
  tree.SetShowIndicator(false);
  tree.SetLookAndFeel(vcl::lfFlat);
  tree.SetOptions({vcl::aoColumnSizing, vcl::aoEditing, vcl::aoMultiSelect, vcl::aoImmediateEditor, vcl::aoAutoWidth});
  tree.SetOptionsEx(
      {vcl::aoUseBitmap, vcl::aoBandHeaderWidth, vcl::aoBandSizing, vcl::aoMouseWheelScroll, vcl::aoHideFocusRect});
  tree.SetRectangularSelection(false);
  tree.SetSelectionDrawStyle(xp::sdsDefault);
  tree.SetShowGrid(false);
  tree.SetShowHeader(false);
  tree.SetShowLines(false);
  tree.SetShowRoot(true);
  tree.SetShowButtons(true);
  tree.SetStateImages(FStateImages.get());
  tree.OnChangeNode = [this](vcl::TObject*, TdxTreeListNode*, TdxTreeListNode* Node) { TreeChangeNode(Node); };
  tree.OnExpanded = [this](vcl::TObject*, TdxTreeListNode* Node) { TreeExpandedCollapsed(Node); };
  tree.OnCollapsed = [this](vcl::TObject*, TdxTreeListNode* Node) { TreeExpandedCollapsed(Node); };
  // The row in view order, as the scroll bar counts: collapsed branches above do not count.
  tree.OnTopNodeChanged = [this](vcl::TObject*) {
    if (auto* bar = ScrollBar()) bar->SetPosition(TreeList().TopIndex());
  };
  tree.OnMouseUp = [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int X, int Y) {
    // Only a click on the check mark toggles; a click elsewhere in the row just moves the focus.
    if (TreeList().GetHitTestInfoAt(X, Y) == vcl::htStateIcon) ToggleFocusedFeature();
  };
  tree.OnKeyPress = [this](vcl::TObject*, char32_t& Key) {
    if (Key == U' ') ToggleFocusedFeature();
  };
  // Node texts go into column 0, so exactly one column is built here, before any features are
  // loaded.
  tree.DestroyColumns();
  auto* column = tree.CreateColumn();
  column->SetReadOnly(true);
  column->SetDisableEditor(true);
  column->SetTabStop(false);
  column->SetVertAlignment(vcl::tlCenter);
  column->SetWidth(50);
  column->OnCustomDraw = [](vcl::TObject*, vcl::TCanvas&, const vcl::TRect&, TdxTreeListNode* Node,
                            vcl::TdxTreeListColumn*, const std::string&, vcl::TFont& Font, vcl::TColor&, bool, bool,
                            bool&) {
    // Bold: what the user changed since the page was first filled.
    const auto& feature = FeatureOf(Node);
    // A feature recorded as selected turns bold when switched off and plain again when switched
    // back on. One without a record is never bold.
    const auto* state = FindFeatureState(feature.Name());
    vcl::TFontStyles style = Font.Style();
    style.Exclude(vcl::fsBold);
    if (state && state->Selected != feature.Selected()) style.Include(vcl::fsBold);
    Font.SetStyle(style);
  };
  if (auto* bar = ScrollBar())
    bar->OnScroll = [this](vcl::TObject*, vcl::TScrollCode, int& ScrollPos) {
      TreeList().SetTopIndex(ScrollPos);
      TreeList().Invalidate();
    };
  FSetUp = true;
}

// A derived controller that does not override this reports zero for both, which makes
// UpdateSizeText choose its text without a download.
void TInstallationFeaturesAbstractController::GetSizes(std::int64_t& InstallSize, std::int64_t& DownloadSize) {
  InstallSize = 0;
  DownloadSize = 0;
}

void TInstallationFeaturesAbstractController::SetSchema(engine::TInstallationSchema* Value) {
  FSchema = Value;
  LoadFeatures();
  UpdateScrollBar();
  auto& tree = TreeList();
  if (tree.Count() == 0) {
    // Without a node to focus, this call clears the description left from the previous schema.
    TreeChangeNode(nullptr);
    return;
  }
  tree.SetFocusedNode(tree.Items(0));
  tree.SelectFocusedRow();
  TreeChangeNode(tree.Items(0));
}

void TInstallationFeaturesAbstractController::LoadFeatures() {
  FLoadingFeatures = true;
  // Resets the flag on every way out, including the early return for a null schema.
  struct TReset {
    bool& Flag;
    ~TReset() { Flag = false; }
  } reset{FLoadingFeatures};
  auto& tree = TreeList();
  tree.ClearNodes();
  if (!FSchema) return;
  AddFeatureNodes(FSchema->Features(), nullptr);
  UpdateAllNodeStates();
  // Recorded only after UpdateAllNodeStates has settled the parents, so that adjustment does not
  // count as a user's change. try_emplace leaves existing entries alone: a second load keeps the
  // first baseline and the expanded flags.
  FSchema->Features().Enumerate([](TInstallationFeature& feature) {
    FeatureStates().try_emplace(feature.Name(), TFeatureState{feature.Selected(), false});
  });
  UpdateSizeText();
}

void TInstallationFeaturesAbstractController::AddFeatureNodes(const engine::TInstallationFeatures& Features,
                                                              TdxTreeListNode* ParentNode) {
  for (int i = 0; i < Features.Count(); ++i) {
    TInstallationFeature* feature = Features[i];
    // Skips the whole branch, since the children of a hidden feature are not visited either.
    if (feature->Hidden()) continue;
    TdxTreeListNode* node = ParentNode ? ParentNode->AddChild() : TreeList().Add();
    node->SetStrings(0, " " + feature->Name());
    node->SetData(feature);
    SetNodeState(node, feature->Selected() ? fnsTrue : fnsFalse);
    AddFeatureNodes(feature->Features(), node);
    // Comes after the children are added, so there is something to expand. On the first load no
    // record exists and the node keeps the tree's default.
    if (const auto* state = FindFeatureState(feature->Name())) node->SetExpanded(state->Expanded);
  }
}

// When the image changes, a required feature gets the grayed one whatever Value says; GetNodeState
// turns that back into fnsTrue for the logic.
void TInstallationFeaturesAbstractController::SetNodeState(TdxTreeListNode* Node, int Value) {
  if (Value == Node->StateIndex()) return;
  Node->SetStateIndex(FeatureOf(Node).Required() ? fnsGrayed : Value);
}

int TInstallationFeaturesAbstractController::GetNodeState(const TdxTreeListNode* Node) {
  return Node->StateIndex() == fnsGrayed ? fnsTrue : Node->StateIndex();
}

void TInstallationFeaturesAbstractController::UpdateAllNodeStates() {
  auto& tree = TreeList();
  for (int i = 0; i < tree.Count(); ++i) UpdateNodeState(tree.Items(i));
}

// Works from the leaves up: a parent's state follows from its children, and its feature counts as
// selected unless the state is fnsFalse. One child on and one off give fnsPart, so the parent
// stays selected.
int TInstallationFeaturesAbstractController::UpdateNodeState(TdxTreeListNode* Node) {
  auto& feature = FeatureOf(Node);
  int state;
  if (!Node->HasChildren()) {
    state = feature.Selected() ? fnsTrue : fnsFalse;
  } else {
    bool someSelected = false, someUnselected = false;
    for (int i = 0; i < Node->Count(); ++i) {
      const int child = UpdateNodeState(Node->Items(i));
      if (child == fnsTrue) someSelected = true;
      else if (child == fnsFalse) someUnselected = true;
      else {
        // One partly selected child already settles the parent as fnsPart.
        someSelected = someUnselected = true;
        break;
      }
    }
    // With every child off, a selected parent that has components of its own stays selected and
    // shows fnsPart; one without components becomes fnsFalse and is deselected.
    if (someSelected) state = someUnselected ? fnsPart : fnsTrue;
    else state = feature.Selected() && feature.Components().Count() > 0 ? fnsPart : fnsFalse;
  }
  SetFeatureSelected(feature, state != fnsFalse);
  SetNodeState(Node, state);
  return state;
}

// Each level passes on its own selection, not that of the node toggled. A required child stays
// selected when its parent is switched off, and so hands "selected" to its own children.
void TInstallationFeaturesAbstractController::PropagateToChildren(TdxTreeListNode* Node) {
  const bool selected = FeatureOf(Node).Selected();
  for (int i = 0; i < Node->Count(); ++i) {
    TdxTreeListNode* child = Node->Items(i);
    SetFeatureSelected(FeatureOf(child), selected);
    SetNodeState(child, GetNodeState(Node));
    PropagateToChildren(child);
  }
}

void TInstallationFeaturesAbstractController::ToggleFocusedFeature() {
  auto& tree = TreeList();
  tree.SetFocusedColumn(0);
  tree.SelectFocusedRow();
  TdxTreeListNode* node = tree.FocusedNode();
  if (!node) return;
  auto& feature = FeatureOf(node);
  if (feature.Required()) return;
  // Only an unchecked node is switched on; a partly checked one is switched off together with its
  // children.
  const bool selected = GetNodeState(node) == fnsFalse;
  feature.SetSelected(selected);
  // Feature and node are both set before PropagateToChildren, which reads the selection from the
  // one and the image from the other.
  SetNodeState(node, selected ? fnsTrue : fnsFalse);
  PropagateToChildren(node);
  // Brings the ancestors in line with the new selection, which the push to the children does not
  // touch.
  UpdateAllNodeStates();
  UpdateSizeText();
  tree.Invalidate();
}

void TInstallationFeaturesAbstractController::UpdateSizeText() {
  auto* label = SizeLabel();
  if (!label) return;
  std::int64_t installSize = 0, downloadSize = 0;
  GetSizes(installSize, downloadSize);
  // Nothing to download (packages read from the folder beside the setup): only the room is told.
  if (downloadSize == 0)
    return label->SetCaption(
        rt::Format("This will require %s of disk space to install.", {engine::FormatByteSize(installSize)}));
  label->SetCaption(rt::Format(
      "To install the selected features approximately %s will be downloaded.\r\nThis will require %s of disk space "
      "to install.",
      {engine::FormatByteSize(downloadSize), engine::FormatByteSize(installSize)}));
}

// The range counts both ends: nMin 0 and nMax 9 are ten rows, so a page of 10 hides the bar and a
// page of 8 shows it.
void TInstallationFeaturesAbstractController::UpdateScrollBar() {
  auto* bar = ScrollBar();
  if (!bar) return;
  vcl::SCROLLINFO info;
  TreeList().GetVScrollInfo(info);
  bar->SetParams(info.nPos, info.nMin, info.nMax);
  bar->SetPageSize(static_cast<int>(info.nPage));
  // Shown only while there is something to scroll, as the tree's own bars are.
  bar->SetVisible(static_cast<int>(info.nPage) < info.nMax - info.nMin + 1);
}

void TInstallationFeaturesAbstractController::TreeChangeNode(TdxTreeListNode* Node) {
  if (Node) TreeList().SelectFocusedRow();
  if (auto* label = DescriptionLabel()) label->SetCaption(Node ? FeatureOf(Node).Description() : "");
}

// Expanding or collapsing changes how many rows can be scrolled, so the bar is measured again. The
// flag is kept for the next load, but only for a feature already recorded.
void TInstallationFeaturesAbstractController::TreeExpandedCollapsed(TdxTreeListNode* Node) {
  UpdateScrollBar();
  if (auto* state = FindFeatureState(FeatureOf(Node).Name())) state->Expanded = Node->Expanded();
}

}  // namespace quenor::wizard
