#pragma once
// The grid's filter builder control, in the small form this program needs: it edits a working copy of
// a criteria source, shows its entries one per line, reads and writes criteria files, and applies the
// copy to the source on request; a right click opens its action menu.
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/controls/menus/Menus.h"
#include "platform/vcl/controls/TCustomControl.h"
#include "platform/vcl/grid/FilterCriteria.h"

namespace vcl {

class TcxFilterControl : public TCustomControl {
  VCL_CLASS(TcxFilterControl, TCustomControl)

  TcxFilterControl();
  ~TcxFilterControl() override;

  // The criteria Apply writes to, and the items (with their captions) entries may refer to.
  void SetCriteriaSource(TcxFilterCriteria* source, std::vector<const void*> links, std::vector<std::string> captions);
  TcxFilterCriteria& Criteria() { return criteria_; }
  void ApplyFilter();
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;
  // One line per entry, indented by its depth ("Part like R%", "or", ...).
  std::vector<std::string> Lines() const;

  // The actions on the entries ("Clear All"); its OnPopup may show it another way.
  TPopupMenu& ActionMenu() { return *actionMenu_; }

  bool SortItems = false;
  bool ShowLevelLines = true;

 protected:
  void Paint() override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  TcxFilterCriteria* source_ = nullptr;
  TcxFilterCriteria criteria_;
  std::vector<const void*> links_;
  std::vector<std::string> captions_;
  std::unique_ptr<TPopupMenu> actionMenu_;
};

// What the framework's filter builder offers the grid.
class IFilterControlDialog {
 public:
  virtual ~IFilterControlDialog() = default;
  struct Parameters {
    TcxFilterCriteria* criteria = nullptr;
    std::vector<const void*> links;
    std::vector<std::string> captions;
    std::function<void()> onBeforeApply, onAfterApply, onShow;
    std::string initialDir;
    bool sortItems = false;
    bool showLevelLines = true;
  };
  virtual void SetDialogParameters(const Parameters& parameters) = 0;
  virtual bool NeedSynchronize() const = 0;
};

// Makes the grid's filter builder; the framework sets it at its start-up.
extern std::function<std::unique_ptr<TCustomForm>()> cxFilterControlDialogFactory;

}  // namespace vcl
