/*
 * Edits a private copy of filter criteria and shows it as indented text. SetCriteriaSource copies
 * the source in, the menu and file loading change only the copy, and ApplyFilter writes it back.
 * The source is a plain pointer that the control does not own, so it must stay alive until another
 * one, or null, is set.
 */
#include "platform/vcl/grid/FilterControl.h"

#include "platform/vcl/classes/EAbort.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

std::function<std::unique_ptr<TCustomForm>()> cxFilterControlDialogFactory;

VCL_DEFINE_CLASS(TcxFilterControl) {}

TcxFilterControl::TcxFilterControl() : actionMenu_(std::make_unique<TPopupMenu>()) {
  SetColor(clWindow);
  SetTabStop(true);
  actionMenu_->SetPopupComponent(this);
  // Empties the working copy only; the source keeps its entries until ApplyFilter.
  actionMenu_->Items().Add("Clear All").OnClick = [this](TObject*) {
    criteria_.Clear();
    Invalidate();
  };
}

TcxFilterControl::~TcxFilterControl() = default;

void TcxFilterControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
  if (button != mbRight) return;
  const TPoint at = ClientToScreen({x, y});
  try {
    actionMenu_->Popup(at.X, at.Y);
  } catch (const EAbort&) {
    // An OnPopup handler showed the menu its own way.
  }
}

void TcxFilterControl::SetCriteriaSource(TcxFilterCriteria* source, std::vector<const void*> links,
                                         std::vector<std::string> captions) {
  // Links and captions are parallel lists: links[i] is shown as captions[i]. A new source
  // overwrites unapplied edits, while a null one leaves the working copy alone and makes
  // ApplyFilter do nothing.
  source_ = source;
  links_ = std::move(links);
  captions_ = std::move(captions);
  if (source_) criteria_.Assign(*source_);
  Invalidate();
}

void TcxFilterControl::ApplyFilter() {
  if (source_) source_->Assign(criteria_);
}

void TcxFilterControl::LoadFromFile(const std::string& fileName) {
  // Entries are matched to links_ by index, so the links must be set first, in the order used when
  // saving. A file that is refused raises and leaves the copy unchanged.
  criteria_.LoadFromFile(fileName, links_);
  Invalidate();
}

void TcxFilterControl::SaveToFile(const std::string& fileName) const { criteria_.SaveToFile(fileName, links_); }

namespace {

void AddLines(std::vector<std::string>& lines, const TcxFilterCriteriaItemList& list, const std::string& indent,
              const std::vector<const void*>& links, const std::vector<std::string>& captions) {
  // The list's own operator comes first and its entries follow two spaces deeper, so a nested "or"
  // list under the root prints "  or" and then its entries with four spaces.
  lines.push_back(indent + (list.BoolOperator == fboOr ? "or" : "and"));
  for (const auto& item : list.Items) {
    if (item->IsItemList()) {
      AddLines(lines, static_cast<const TcxFilterCriteriaItemList&>(*item), indent + "  ", links, captions);
      continue;
    }
    // Stays "?" when the entry's link is not among the known ones.
    std::string caption = "?";
    for (std::size_t i = 0; i < links.size() && i < captions.size(); ++i)
      if (links[i] == item->ItemLink) caption = captions[i];
    lines.push_back(indent + "  " + caption + " " + FilterControlOperatorText(FilterControlOperatorOf(*item)) +
                    (item->Value ? " " + item->DisplayValue : std::string()));
  }
}

}  // namespace

std::vector<std::string> TcxFilterControl::Lines() const {
  std::vector<std::string> lines;
  AddLines(lines, criteria_.Root(), "", links_, captions_);
  return lines;
}

void TcxFilterControl::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetColor(Color());
  canvas.FillRect(ClientRect());
  canvas.Font().Assign(Font());
  const int height = canvas.TextHeight("Ag") + 4;
  int y = 4;
  for (const std::string& line : Lines()) {
    canvas.TextOut(6, y, line);
    y += height;
  }
  canvas.Pen().SetColor(clBtnShadow);
  // A clear brush keeps the frame from filling over the text just drawn; the solid style is put
  // back afterwards.
  canvas.Brush().SetStyle(bsClear);
  canvas.Rectangle(0, 0, Width(), Height());
  canvas.Brush().SetStyle(bsSolid);
}

}  // namespace vcl
