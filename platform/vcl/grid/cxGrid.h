#pragma once
// The grid pack's newer grid, as far as a theme reaches it: views whose table controllers hold a filter
// drop-down and an editing controller announcing each in-place edit it sets up. No data is shown here.
#include <functional>
#include <memory>
#include <vector>

#include "platform/vcl/grid/cxControls.h"

namespace vcl {

// An in-place edit of the grid: a container around the control typed into.
class TcxCustomEdit : public TcxControl {
  VCL_CLASS(TcxCustomEdit, TcxControl)

  TcxCustomEdit() = default;

  TWinControl* InnerControl() const { return innerControl_; }
  void SetInnerControl(TWinControl* control) { innerControl_ = control; }

 private:
  TWinControl* innerControl_ = nullptr;
};

// The drop-down list of a column's filter values.
struct TcxGridFilterPopup {
  TColor Color = clWindow;
  TColor FFrameColor = clBtnShadow;
};

// Sender, the grid item edited, and the edit just set up.
using TcxGridInitEditEvent = std::function<void(TObject* Sender, TObject* AItem, TcxCustomEdit& AEdit)>;

class TcxGridEditingController {
 public:
  TcxGridInitEditEvent OnInitEdit;
  // Announces an edit set up for an item.
  void InitEdit(TObject* item, TcxCustomEdit& edit) {
    if (OnInitEdit) OnInitEdit(nullptr, item, edit);
  }
};

class TcxCustomGridController {
 public:
  virtual ~TcxCustomGridController() = default;
  TcxGridEditingController& EditingController() { return editingController_; }

 private:
  TcxGridEditingController editingController_;
};

// A table view's controller: its filter drop-down exists once a filter was dropped down.
class TcxCustomGridTableController : public TcxCustomGridController {
 public:
  TcxGridFilterPopup* FilterPopup() const { return filterPopup_.get(); }
  TcxGridFilterPopup& CreateFilterPopup() {
    if (!filterPopup_) filterPopup_ = std::make_unique<TcxGridFilterPopup>();
    return *filterPopup_;
  }

 private:
  std::unique_ptr<TcxGridFilterPopup> filterPopup_;
};

class TcxCustomGridView {
 public:
  explicit TcxCustomGridView(std::unique_ptr<TcxCustomGridController> controller)
      : controller_(std::move(controller)) {}
  TcxCustomGridController& Controller() const { return *controller_; }

 private:
  std::unique_ptr<TcxCustomGridController> controller_;
};

class TcxCustomGrid : public TcxControl {
  VCL_CLASS(TcxCustomGrid, TcxControl)

  TcxCustomGrid() = default;

  int ViewCount() const { return static_cast<int>(views_.size()); }
  TcxCustomGridView& Views(int index) const { return *views_.at(static_cast<std::size_t>(index)); }
  TcxCustomGridView& AddView(std::unique_ptr<TcxCustomGridController> controller) {
    views_.push_back(std::make_unique<TcxCustomGridView>(std::move(controller)));
    return *views_.back();
  }

 private:
  std::vector<std::unique_ptr<TcxCustomGridView>> views_;
};

class TcxGrid : public TcxCustomGrid {
  VCL_CLASS(TcxGrid, TcxCustomGrid)
};

}  // namespace vcl
