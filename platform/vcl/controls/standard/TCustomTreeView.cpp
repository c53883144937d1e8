/*
 * Paints a flat list of nodes as rows of equal height and lets OnCustomDrawItem take over a row. A
 * node knows its index and level, and DisplayRect turns them into rectangles from the owner's item
 * height, indent and font. Paint fills the background, goes through the nodes in order and draws
 * the frame last. The selected and hot nodes are plain pointers compared during painting, so null
 * marks no row.
 */
#include "platform/vcl/controls/standard/TCustomTreeView.h"

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

VCL_DEFINE_CLASS(TCustomTreeView) {}

TRect TTreeNode::DisplayRect(bool textOnly) const {
  int height = owner_.ItemHeight();
  // With an item height of 18, the node at index 2 covers 36 to 54.
  TRect row{0, index_ * height, owner_.ClientWidth(), (index_ + 1) * height};
  if (!textOnly) return row;
  TCanvas& canvas = owner_.Canvas();
  canvas.Font().Assign(owner_.Font());
  // An indent of 19 puts level 0 at 19 and level 1 at 38. The 4 extra pixels of width leave 2 on
  // each side of the text. The measurement also leaves the owner's font set on the canvas.
  int left = owner_.Indent() * (level_ + 1);
  return TRect{left, row.Top, left + canvas.TextWidth(text_) + 4, row.Bottom};
}

TCustomTreeView::TCustomTreeView() { SetColor(clWindow); }

TTreeNode& TCustomTreeView::AddNode(std::string text, int level) {
  // NodeCount is read before the node is added, so it equals the node's position. Nodes are held
  // by pointer, so the returned reference stays valid as the list grows.
  nodes_.push_back(std::make_unique<TTreeNode>(*this, NodeCount(), std::move(text), level));
  Invalidate();
  return *nodes_.back();
}

void TCustomTreeView::SetSelected(TTreeNode* node) {
  selected_ = node;
  Invalidate();
}

void TCustomTreeView::SetHotNode(TTreeNode* node) {
  hot_ = node;
  Invalidate();
}

void TCustomTreeView::SetBorderStyle(TFormBorderStyle value) {
  borderStyle_ = value;
  Invalidate();
}

void TCustomTreeView::SetBevelKind(TBevelKind value) {
  bevelKind_ = value;
  Invalidate();
}

void TCustomTreeView::SetItemHeight(int value) {
  itemHeight_ = value;
  Invalidate();
}

void TCustomTreeView::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(ClientRect());
  for (auto& node : nodes_) {
    // Set again for each node, because a handler may have changed them for the row before.
    canvas.Font().Assign(Font());
    canvas.Brush().SetColor(Color());
    TCustomDrawState state;
    if (node.get() == selected_) state.Include(cdsSelected);
    if (node.get() == hot_) state.Include(cdsHot);
    bool defaultDraw = true;
    if (OnCustomDrawItem) OnCustomDrawItem(this, node.get(), state, defaultDraw);
    if (!defaultDraw) continue;
    TRect text = node->DisplayRect(true);
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOut(text.Left + 2, text.Top + (text.Height() - canvas.TextHeight(node->Text())) / 2, node->Text());
    // Back to solid for the next handler and for the frame.
    canvas.Brush().SetStyle(bsSolid);
  }
  // The frame is drawn over the client's edge, the bevel outermost.
  TRect frame = ClientRect();
  if (bevelKind_ != bkNone) {
    canvas.Brush().SetColor(clBtnShadow);
    canvas.FrameRect(frame);
    // The bevel uses up one pixel per side, so the border falls just inside it.
    frame = TRect(frame.Left + 1, frame.Top + 1, frame.Right - 1, frame.Bottom - 1);
  }
  if (borderStyle_ == bsNone) return;
  if (Ctl3D()) {
    DrawEdge(&canvas, frame, EDGE_SUNKEN, BF_RECT);
  } else {
    canvas.Brush().SetColor(clWindowFrame);
    canvas.FrameRect(frame);
  }
}

}  // namespace vcl
