#pragma once
// The feature tree's logic: the product's features as tree nodes with tri-state check marks, toggling
// and propagating selections, the description and size texts, and the memory of what the user changed.
// It works on the engine's feature objects; the page supplies the controls.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/schema/InstallationFeature.h"

namespace vcl {
class TImageList;
class TdxTreeListNode;
class TObject;
class TControl;
}  // namespace vcl
namespace xp {
class TXPTreeList;
class TXPScrollBar;
}  // namespace xp
namespace quenor::engine {
class TInstallationSchema;
}

namespace quenor::wizard {

// A node's state image index.
enum TFeatureNodeState { fnsFalse = 0, fnsTrue = 1, fnsPart = 2, fnsGrayed = 3 };

// What the features page remembers of a feature for the whole run.
struct TFeatureState {
  bool Selected = false;
  bool Expanded = false;
};
// By exact feature name; null when the name was never recorded.
TFeatureState* FindFeatureState(const std::string& Name);
// Forgets every feature (the run's end; tests).
void ClearFeatureStates();

class TInstallationFeaturesAbstractController {
 public:
  virtual ~TInstallationFeaturesAbstractController();
  TInstallationFeaturesAbstractController(const TInstallationFeaturesAbstractController&) = delete;
  TInstallationFeaturesAbstractController& operator=(const TInstallationFeaturesAbstractController&) = delete;

  engine::TInstallationSchema* Schema() const { return FSchema; }
  // Loads the tree and focuses its first node.
  void SetSchema(engine::TInstallationSchema* Value);

  virtual xp::TXPTreeList& TreeList() = 0;
  virtual xp::TXPScrollBar* ScrollBar() { return nullptr; }
  virtual vcl::TControl* DescriptionLabel() { return nullptr; }
  virtual vcl::TControl* SizeLabel() { return nullptr; }
  virtual void GetSizes(std::int64_t& InstallSize, std::int64_t& DownloadSize);

  // A mouse-up on a state image and the space key run it.
  void ToggleFocusedFeature();
  vcl::TImageList& StateImages() { return *FStateImages; }

 protected:
  TInstallationFeaturesAbstractController();
  // Sets the tree and the scroll bar up, and takes the images and events off them again; a derived
  // controller calls them from its constructor and destructor, while its controls are known.
  void SetupTreeList();
  void DetachEvents();

 private:
  void LoadFeatures();
  void AddFeatureNodes(const engine::TInstallationFeatures& Features, vcl::TdxTreeListNode* ParentNode);
  void SetNodeState(vcl::TdxTreeListNode* Node, int Value);
  static int GetNodeState(const vcl::TdxTreeListNode* Node);
  void UpdateAllNodeStates();
  int UpdateNodeState(vcl::TdxTreeListNode* Node);
  void PropagateToChildren(vcl::TdxTreeListNode* Node);
  void UpdateSizeText();
  void UpdateScrollBar();
  void TreeChangeNode(vcl::TdxTreeListNode* Node);
  void TreeExpandedCollapsed(vcl::TdxTreeListNode* Node);

  engine::TInstallationSchema* FSchema = nullptr;
  std::unique_ptr<vcl::TImageList> FStateImages;
  bool FLoadingFeatures = false;
  bool FSetUp = false;
};

}  // namespace quenor::wizard
