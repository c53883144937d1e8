// The tree list's geometry, painting and scrolling.
#include <algorithm>

#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/grid/TCustomdxTreeListControl.h"
#include "platform/vcl/grid/TdxTreeListStyle.h"

namespace vcl {

namespace {

// The measured font stays assigned to the canvas afterwards, so PaintHeader and PaintCell assign
// their own font again right before they draw text.
int TextHeightOf(TCanvas& canvas, const TFont& font) {
  canvas.Font().Assign(font);
  return canvas.TextHeight("Wj");
}

}  // namespace

// --- geometry ----------------------------------------------------------------------------------------

int TCustomdxTreeListControl::RowHeight() const {
  // The const_cast is needed because measuring goes through the canvas, whose font changes even
  // though the control's geometry does not.
  auto& canvas = const_cast<TCustomdxTreeListControl*>(this)->Canvas();
  // Text 13 pixels tall gives 17; with state images 16 high the row grows to max(17, 18) = 18.
  int height = TextHeightOf(canvas, Font()) + 4;
  if (stateImages_) height = std::max(height, stateImages_->Height() + 2);
  return height;
}

int TCustomdxTreeListControl::HeaderHeight() const {
  // A hidden header has height 0, so RowsRect then starts at the same top as CellsRect.
  if (!showHeader_) return 0;
  auto& canvas = const_cast<TCustomdxTreeListControl*>(this)->Canvas();
  return TextHeightOf(canvas, *headerFont_) + 6;
}

// Width of one tree level. A row height of 18 gives 17, and images 16 wide also need 17. Painting
// and hit testing both count in this unit, so a change here moves lines, buttons and click areas
// together.
int TCustomdxTreeListControl::IndentWidth() const {
  int width = RowHeight() - 1;
  if (stateImages_) width = std::max(width, stateImages_->Width() + 1);
  return width;
}

int TCustomdxTreeListControl::ScrollBarWidth() const {
  // A bar that exists but is hidden takes no room, so showing or hiding it changes CellsRect and
  // with it the auto-width column shares.
  return vertScrollBar_ && vertScrollBar_->Visible() ? vertScrollBar_->Width() : 0;
}

TRect TCustomdxTreeListControl::CellsRect() const {
  TRect r = ClientRect();
  // The standard look has a sunken edge two pixels thick and the other looks reserve one pixel;
  // this has to agree with what DrawBorder paints.
  int border = borderStyle_ == bsNone ? 0 : lookAndFeel_ == lfStandard ? 2 : 1;
  r = Rect(r.Left + border, r.Top + border, r.Right - border - ScrollBarWidth(), r.Bottom - border);
  return r;
}

TRect TCustomdxTreeListControl::RowsRect() const {
  TRect r = CellsRect();
  // The min stops the top at the bottom edge when the control is shorter than its header, so the
  // height comes out as 0 and not negative.
  r.Top = std::min(r.Bottom, r.Top + HeaderHeight());
  return r;
}

int TCustomdxTreeListControl::TotalColumnWidth() const {
  int total = 0;
  // p is a position in the header; GetHeaderColumnAt turns it into the absolute index that Columns
  // takes.
  for (int p = 0, n = GetHeaderColumnCount(); p < n; ++p)
    if (TdxTreeListColumn* c = Columns(GetHeaderColumnAt(p))) total += c->Width();
  return total;
}

// Gives one entry per header position, with x measured from the left of the first column before
// scrolling; callers add CellsRect().Left - leftCoord_. A missing column still gets an entry of
// its own, so indexes into the result stay equal to header positions.
std::vector<TCustomdxTreeListControl::Layout> TCustomdxTreeListControl::ColumnLayout() const {
  std::vector<Layout> layout;
  int count = GetHeaderColumnCount();
  int total = TotalColumnWidth();
  int available = CellsRect().Width();
  // A total of 0 must not reach MulDiv as the divisor, so in that case the columns keep their own
  // widths.
  bool fit = options_.Contains(aoAutoWidth) && total > 0 && available > 0;
  int x = 0, used = 0, sum = 0;
  for (int p = 0; p < count; ++p) {
    TdxTreeListColumn* c = Columns(GetHeaderColumnAt(p));
    int w = c ? c->Width() : 0;
    if (fit) {
      // Proportional shares; the last column takes what rounding left over.
      sum += w;
      // Each end is computed from the running sum, so rounding errors do not add up. Three columns
      // of 50 in 100 available pixels end at 33, 67 and 100, which makes them 33, 34 and 33 wide.
      int end = p == count - 1 ? available : MulDiv(sum, available, total);
      w = end - used;
      used = end;
    }
    layout.push_back({x, w});
    x += w;
  }
  return layout;
}

// The result is empty for a hidden header or a column that is not in it. It is not clipped, so a
// scrolled column can reach outside CellsRect.
TRect TCustomdxTreeListControl::HeaderRect(int absoluteColumn) const {
  if (!showHeader_) return {};
  auto layout = ColumnLayout();
  TRect cells = CellsRect();
  for (int p = 0; p < static_cast<int>(layout.size()); ++p) {
    if (GetHeaderColumnAt(p) != absoluteColumn) continue;
    int left = cells.Left - leftCoord_ + layout[static_cast<size_t>(p)].x;
    return Rect(left, cells.Top, left + layout[static_cast<size_t>(p)].width, cells.Top + HeaderHeight());
  }
  return {};
}

TRect TCustomdxTreeListControl::CellRect(const TdxTreeListNode* node, int absoluteColumn) const {
  int row = VisibleRowIndex(node);
  // This also catches the -1 of a node that has no visible row, because SetTopIndex keeps
  // topIndex_ at 0 or above.
  if (row < topIndex_) return {};
  TRect rows = RowsRect();
  int top = rows.Top + (row - topIndex_) * RowHeight();
  // A row that starts inside the area but runs past its bottom still gets its full-height
  // rectangle.
  if (top >= rows.Bottom) return {};
  auto layout = ColumnLayout();
  TRect cells = CellsRect();
  for (int p = 0; p < static_cast<int>(layout.size()); ++p) {
    if (GetHeaderColumnAt(p) != absoluteColumn) continue;
    int left = cells.Left - leftCoord_ + layout[static_cast<size_t>(p)].x;
    return Rect(left, top, left + layout[static_cast<size_t>(p)].width, top + RowHeight());
  }
  return {};
}

// Width taken by indents and state image before the text. Level 2 with the root shown, an indent
// of 17 and images 16 wide gives 3 * 17 + 18 = 69. The image's room is kept even for a node
// without one, so the texts of a level line up.
int TCustomdxTreeListControl::TreeAreaWidth(const TdxTreeListNode* node) const {
  int indents = node->Level() + (showRoot_ ? 1 : 0);
  int width = indents * IndentWidth();
  if (stateImages_) width += stateImages_->Width() + 2;
  return width;
}

int TCustomdxTreeListControl::GetColumnAt(int x, int) const {
  auto layout = ColumnLayout();
  int origin = CellsRect().Left - leftCoord_;
  for (int p = 0; p < static_cast<int>(layout.size()); ++p) {
    const Layout& l = layout[static_cast<size_t>(p)];
    // The range excludes its right edge, so a pixel on the border of two columns belongs to the
    // right one only.
    if (x >= origin + l.x && x < origin + l.x + l.width) return GetHeaderColumnAt(p);
  }
  return -1;
}

TdxTreeListNode* TCustomdxTreeListControl::GetNodeAt(int x, int y) const {
  TRect rows = RowsRect();
  if (x < rows.Left || x >= rows.Right || y < rows.Top || y >= rows.Bottom) return nullptr;
  // The bounds check above keeps the division from seeing a negative offset. With rows starting at
  // 20, a row height of 18 and topIndex_ 5, y = 57 gives 5 + 37 / 18 = 7. Below the last row,
  // VisibleRows answers null.
  int row = topIndex_ + (y - rows.Top) / RowHeight();
  return VisibleRows(row);
}

// Tests run from the outside in: client, cells, header, row, column, then the parts of the tree
// cell. Later steps rely on the earlier ones, for instance on node and column being valid when
// CellRect is asked.
TdxTreeListHitTest TCustomdxTreeListControl::GetHitTestInfoAt(int x, int y) const {
  if (!ClientRect().Contains({x, y})) return htOutside;
  TRect cells = CellsRect();
  // Points on the border or under the scroll bar end here.
  if (!cells.Contains({x, y})) return htNowhere;
  int column = GetColumnAt(x, y);
  if (y < RowsRect().Top) {
    if (column < 0) return htNowhere;
    TRect header = HeaderRect(column);
    // The last three pixels count as the edge: a header ending at 100 answers htColumnEdge for x
    // from 97 to 99.
    return x >= header.Right - 3 ? htColumnEdge : htColumn;
  }
  TdxTreeListNode* node = GetNodeAt(x, y);
  if (!node) return htNowhere;
  if (column < 0) return htRight;
  if (!TreeColumn(Columns(column))) return htLabel;
  int lx = x - CellRect(node, column).Left;
  int indent = IndentWidth();
  int indents = node->Level() + (showRoot_ ? 1 : 0);
  if (lx < indents * indent) {
    // Only the last indent slot holds the button. With three indents of 17, offsets 34 to 50 are
    // the button slot and 0 to 33 are plain indent. The slot counts over the full row height, not
    // just where the button is drawn.
    bool buttonSlot = lx >= (indents - 1) * indent;
    return buttonSlot && node->HasChildren() && showButtons_ ? htButton : htIndent;
  }
  lx -= indents * indent;
  // The width plus 2 matches the room TreeAreaWidth reserves. A node without an image answers
  // htLabel there.
  if (stateImages_ && node->StateIndex() >= 0 && lx < stateImages_->Width() + 2) return htStateIcon;
  return htLabel;
}

// --- rows and scrolling ------------------------------------------------------------------------------

void TCustomdxTreeListControl::RebuildVisibleRows() const {
  // The list is a cache filled on demand, even from const methods; LayoutChanged clears the flag.
  // It holds plain pointers into the node tree, so it must be marked invalid whenever nodes are
  // added, removed, moved, expanded or collapsed.
  if (visibleRowsValid_) return;
  visibleRows_.clear();
  std::vector<TdxTreeListNode*> stack;
  // Nodes are pushed in reverse so that the first is popped first. With roots A and B, and A
  // expanded over A1 and A2, the stack yields A, A1, A2, B.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    TdxTreeListNode* n = stack.back();
    stack.pop_back();
    visibleRows_.push_back(n);
    if (n->expanded_)
      for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
  }
  visibleRowsValid_ = true;
}

int TCustomdxTreeListControl::VisibleRowCount() const {
  RebuildVisibleRows();
  return static_cast<int>(visibleRows_.size());
}

// Null for an index out of range, which Paint uses as its end of rows.
TdxTreeListNode* TCustomdxTreeListControl::VisibleRows(int index) const {
  RebuildVisibleRows();
  if (index < 0 || index >= static_cast<int>(visibleRows_.size())) return nullptr;
  return visibleRows_[static_cast<size_t>(index)];
}

// A linear search; the answer is -1 for a node under a collapsed ancestor.
int TCustomdxTreeListControl::VisibleRowIndex(const TdxTreeListNode* node) const {
  RebuildVisibleRows();
  auto it = std::find(visibleRows_.begin(), visibleRows_.end(), node);
  return it == visibleRows_.end() ? -1 : static_cast<int>(it - visibleRows_.begin());
}

int TCustomdxTreeListControl::RowCountInView() const {
  // Only whole rows count: a height of 100 with rows of 18 gives 5, though Paint also draws part
  // of a sixth. The outer max keeps the result at 1 or more, so paging moves even in a tiny
  // control.
  return std::max(1, RowsRect().Height() / std::max(1, RowHeight()));
}

TdxTreeListNode* TCustomdxTreeListControl::TopVisibleNode() const { return VisibleRows(topIndex_); }

TdxTreeListNode* TCustomdxTreeListControl::LastVisibleNode() const {
  // With no rows this comes to -1, for which VisibleRows returns null.
  int last = std::min(VisibleRowCount(), topIndex_ + RowCountInView()) - 1;
  return VisibleRows(last);
}

void TCustomdxTreeListControl::SetTopVisibleNode(TdxTreeListNode* node) {
  int row = VisibleRowIndex(node);
  if (row >= 0) SetTopIndex(row);
}

void TCustomdxTreeListControl::SetTopIndex(int value) {
  // The last page stays full: 20 rows with 5 in view allow a top of at most 15. With fewer rows
  // than fit, the limit is 0.
  value = std::clamp(value, 0, std::max(0, VisibleRowCount() - RowCountInView()));
  // A request that moves nothing leaves an open editor alone and raises no event.
  if (value == topIndex_) return;
  topIndex_ = value;
  // The editor sits at fixed bounds over its cell and would stay behind while the rows move.
  if (Editing()) HideEditor(true);
  Invalidate();
  UpdateScrollBars();
  if (OnTopNodeChanged) OnTopNodeChanged(this);
}

void TCustomdxTreeListControl::ClampTopIndex() {
  // Needed when rows vanish or the view grows: a top of 15 with only 8 rows left and 5 in view
  // drops to 3. Going through SetTopIndex gives the change its usual repaint and event.
  int top = std::clamp(topIndex_, 0, std::max(0, VisibleRowCount() - RowCountInView()));
  if (top != topIndex_) SetTopIndex(top);
}

void TCustomdxTreeListControl::SetLeftCoord(int value) {
  // Auto-width columns fill the view, so the range is 0 for them. Otherwise columns of 500 in a
  // view of 300 can scroll by 200.
  int range = std::max(0, (options_.Contains(aoAutoWidth) ? 0 : TotalColumnWidth()) - CellsRect().Width());
  value = std::clamp(value, 0, range);
  if (value == leftCoord_) return;
  leftCoord_ = value;
  Invalidate();
}

void TCustomdxTreeListControl::MakeNodeVisible(TdxTreeListNode* node) {
  if (!node) return;
  // The ancestors are opened before the row is looked up, since a node under a collapsed one has
  // no row.
  for (TdxTreeListNode* p = node->parent_; p; p = p->parent_)
    if (!p->expanded_) p->SetExpanded(true);
  int row = VisibleRowIndex(node);
  if (row < 0) return;
  // Scrolls no further than needed: a row above the view becomes the top one, and a row below
  // becomes the last whole one. Row 12 with 5 in view sets the top to 8.
  if (row < topIndex_)
    SetTopIndex(row);
  else if (row >= topIndex_ + RowCountInView())
    SetTopIndex(row - RowCountInView() + 1);
}

void TCustomdxTreeListControl::GetVScrollInfo(SCROLLINFO& info) const {
  info.nMin = 0;
  // nMax is the last row's index, not the count. Windows lets the position reach nMax - nPage + 1,
  // so 20 rows and a page of 5 give 15, the same limit as in SetTopIndex.
  info.nMax = std::max(0, VisibleRowCount() - 1);
  info.nPage = static_cast<std::uint32_t>(RowCountInView());
  info.nPos = topIndex_;
  info.nTrackPos = topIndex_;
}

void TCustomdxTreeListControl::GetHScrollInfo(SCROLLINFO& info) const {
  info.nMin = 0;
  info.nMax = std::max(0, (options_.Contains(aoAutoWidth) ? 0 : TotalColumnWidth()) - 1);
  info.nPage = static_cast<std::uint32_t>(CellsRect().Width());
  info.nPos = leftCoord_;
  info.nTrackPos = leftCoord_;
}

void TCustomdxTreeListControl::UpdateScrollBars() {
  if (!dxScrollBarFactory) return;
  bool needed = VisibleRowCount() > RowCountInView();
  // The bar is made the first time the rows overflow; after that it is kept and only shown or
  // hidden.
  if (!vertScrollBar_ && !needed) return;
  if (!vertScrollBar_) {
    vertScrollBar_ = dxScrollBarFactory(*this, sbVertical);
    if (!vertScrollBar_) return;
    vertScrollBar_->SetAlign(alRight);
    vertScrollBar_->SetParent(this);
  }
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  GetVScrollInfo(info);
  // info lives on this stack frame, so the bar may use the pointer only during the call. The 1
  // asks for a redraw.
  vertScrollBar_->Perform(SBM_SETSCROLLINFO, 1, reinterpret_cast<LPARAM>(&info));
  vertScrollBar_->SetVisible(needed);
}

void TCustomdxTreeListControl::WMVScroll(TMessage& message) {
  int page = RowCountInView();
  switch (LOWORD(static_cast<LPARAM>(message.WParam))) {
    case SB_LINEUP: SetTopIndex(topIndex_ - 1); break;
    case SB_LINEDOWN: SetTopIndex(topIndex_ + 1); break;
    case SB_PAGEUP: SetTopIndex(topIndex_ - page); break;
    case SB_PAGEDOWN: SetTopIndex(topIndex_ + page); break;
    case SB_THUMBPOSITION:
    // For thumb messages the high word carries the position, which is a row index here because
    // GetVScrollInfo sets the range in rows.
    case SB_THUMBTRACK: SetTopIndex(HIWORD(static_cast<LPARAM>(message.WParam))); break;
    case SB_TOP: SetTopIndex(0); break;
    // The row count is past the last valid top, and SetTopIndex clamps it to the last full page.
    case SB_BOTTOM: SetTopIndex(VisibleRowCount()); break;
    default: break;
  }
  // Raised for each scroll message, even one that moves nothing, unlike OnTopNodeChanged.
  if (OnVScroll) OnVScroll(this);
  message.Result = 0;
}

void TCustomdxTreeListControl::WMHScroll(TMessage& message) {
  // Horizontal positions are pixels, so one line step borrows the row height as a reasonable
  // distance.
  int step = std::max(1, RowHeight());
  switch (LOWORD(static_cast<LPARAM>(message.WParam))) {
    case SB_LINELEFT: SetLeftCoord(leftCoord_ - step); break;
    case SB_LINERIGHT: SetLeftCoord(leftCoord_ + step); break;
    case SB_PAGELEFT: SetLeftCoord(leftCoord_ - CellsRect().Width()); break;
    case SB_PAGERIGHT: SetLeftCoord(leftCoord_ + CellsRect().Width()); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: SetLeftCoord(HIWORD(static_cast<LPARAM>(message.WParam))); break;
    default: break;
  }
  message.Result = 0;
}

// Brings everything derived from rows, columns, fonts or size back in step.
void TCustomdxTreeListControl::LayoutChanged() {
  // Cleared before the Updating check, so a row lookup during a batch of changes already sees the
  // new tree.
  visibleRowsValid_ = false;
  if (Updating()) return;
  // The positions are clamped before the scroll bar reads them.
  ClampTopIndex();
  // Setting the same value again looks idle, but it runs the old position through the new range.
  SetLeftCoord(leftCoord_);
  UpdateScrollBars();
  if (editor_ && editNode_) {
    TRect cell = CellRect(editNode_, editColumn_);
    // In the tree column the editor covers only the text, to the right of indents and image.
    if (TreeColumn(Columns(editColumn_))) cell.Left += TreeAreaWidth(editNode_);
    // An empty rectangle means the cell is out of view; the editor then keeps its old bounds.
    if (!cell.IsEmpty()) editor_->SetBoundsRect(cell);
  }
  Invalidate();
}

void TCustomdxTreeListControl::Resize() {
  TCustomControl::Resize();
  LayoutChanged();
}

void TCustomdxTreeListControl::CMFontChanged(TMessage& message) {
  TWinControl::CMFontChanged(message);
  LayoutChanged();
}

// Result 1 tells Windows the background is dealt with. Paint fills the surface itself, and erasing
// first would flicker.
void TCustomdxTreeListControl::WMEraseBkgnd(TMessage& message) { message.Result = 1; }

void TCustomdxTreeListControl::WMSetFocus(TMessage& message) {
  TWinControl::WMSetFocus(message);
  // Selection colours and the focus rectangle depend on focus, so the rows have to be drawn again.
  Invalidate();
}

void TCustomdxTreeListControl::WMKillFocus(TMessage& message) {
  TWinControl::WMKillFocus(message);
  Invalidate();
}

// --- painting ----------------------------------------------------------------------------------------

void TCustomdxTreeListControl::DrawBorder(TCanvas& canvas, const TRect& rect) {
  if (borderStyle_ == bsNone) return;
  TRect r = rect;
  switch (lookAndFeel_) {
    case lfStandard: DrawEdge(&canvas, r, EDGE_SUNKEN, BF_RECT); break;
    case lfCustom: dxTreeListStyle().DrawBorder(&canvas, r); break;
    default:
      canvas.Brush().SetStyle(bsSolid);
      canvas.Brush().SetColor(clBtnShadow);
      canvas.FrameRect(r);
      break;
  }
}

bool TCustomdxTreeListControl::DoDrawCell(TCanvas&, const TRect&, TdxTreeListNode*, TdxTreeListColumn*, bool, bool,
                                          TColor&, TFont&) {
  // True lets PaintCell carry on, with whatever colour and font an override has put into the
  // reference parameters.
  return true;
}

void TCustomdxTreeListControl::Paint() {
  TCanvas& canvas = Canvas();
  TRect client = ClientRect();
  DrawBorder(canvas, client);
  TRect cells = CellsRect();
  // Clip rectangles can only be narrowed step by step, so the saved state is what removes them at
  // the end.
  int save = canvas.SaveDC();
  canvas.IntersectClipRect(cells);
  // The header is painted before the clip shrinks to the rows, which would cut it off.
  if (showHeader_) PaintHeader(canvas, cells, cells.Left - leftCoord_);
  TRect rows = RowsRect();
  canvas.IntersectClipRect(rows);
  auto layout = ColumnLayout();
  int rowHeight = RowHeight();
  int y = rows.Top;
  int right = cells.Left - leftCoord_ + (layout.empty() ? 0 : layout.back().x + layout.back().width);
  // Runs until y passes the bottom, so a partly visible last row is drawn too.
  for (int row = topIndex_; y < rows.Bottom; ++row, y += rowHeight) {
    TdxTreeListNode* node = VisibleRows(row);
    if (!node) break;
    for (int p = 0; p < static_cast<int>(layout.size()); ++p) {
      TdxTreeListColumn* column = Columns(GetHeaderColumnAt(p));
      if (!column) continue;
      int left = cells.Left - leftCoord_ + layout[static_cast<size_t>(p)].x;
      TRect cell = Rect(left, y, left + layout[static_cast<size_t>(p)].width, y + rowHeight);
      if (cell.Right <= rows.Left || cell.Left >= rows.Right) continue;
      PaintCell(canvas, node, column, cell, TreeColumn(column), row);
    }
    // Columns may end before the view does; this fills the rest of the row.
    if (right < rows.Right) {
      canvas.Brush().SetStyle(bsSolid);
      canvas.Brush().SetColor(Color());
      canvas.FillRect(Rect(right, y, rows.Right, y + rowHeight));
    }
  }
  // y now stands just below the last row drawn, so this covers the empty area under it.
  if (y < rows.Bottom && !drawTransparent_) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(Rect(rows.Left, y, rows.Right, rows.Bottom));
  }
  canvas.RestoreDC(save);
}

// Draws the given nodes from the canvas origin, without scrolling, border or clipping. The nodes
// need not have a visible row: VisibleRowIndex then passes -1, and PaintCell ignores that
// argument.
void TCustomdxTreeListControl::PaintRows(TCanvas& canvas, const std::vector<TdxTreeListNode*>& rows) {
  auto layout = ColumnLayout();
  int header = HeaderHeight();
  if (showHeader_) PaintHeader(canvas, Rect(0, 0, 100000, header), 0);
  int rowHeight = RowHeight();
  int y = header;
  for (TdxTreeListNode* node : rows) {
    for (int p = 0; p < static_cast<int>(layout.size()); ++p) {
      TdxTreeListColumn* column = Columns(GetHeaderColumnAt(p));
      if (!column) continue;
      const Layout& l = layout[static_cast<size_t>(p)];
      PaintCell(canvas, node, column, Rect(l.x, y, l.x + l.width, y + rowHeight), TreeColumn(column),
                VisibleRowIndex(node));
    }
    y += rowHeight;
  }
}

// originX is where the first column starts, already shifted by scrolling; area supplies the top
// and the right edge to fill up to.
void TCustomdxTreeListControl::PaintHeader(TCanvas& canvas, const TRect& area, int originX) {
  auto layout = ColumnLayout();
  int height = HeaderHeight();
  int end = originX;
  for (int p = 0; p < static_cast<int>(layout.size()); ++p) {
    TdxTreeListColumn* column = Columns(GetHeaderColumnAt(p));
    if (!column) continue;
    const Layout& l = layout[static_cast<size_t>(p)];
    TRect r = Rect(originX + l.x, area.Top, originX + l.x + l.width, area.Top + height);
    // Taken before the branches below shrink r, or the filler would start inside the last column.
    end = r.Right;
    if (lookAndFeel_ == lfCustom) {
      dxTreeListStyle().DrawBandButton(&canvas, r, headerColor_, false, hbRight);
    } else {
      canvas.Brush().SetStyle(bsSolid);
      canvas.Brush().SetColor(headerColor_);
      canvas.FillRect(r);
      if (lookAndFeel_ == lfStandard) {
        // BF_ADJUST shrinks r to the inside of the edge, which keeps the caption off the bevel.
        DrawEdge(&canvas, r, EDGE_RAISED, BF_RECT | BF_ADJUST);
      } else {
        canvas.Brush().SetColor(clBtnShadow);
        // Only the right and bottom lines are drawn, so neighbouring headers share a single line.
        canvas.FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
        canvas.FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
        r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
      }
    }
    TRect text = Rect(r.Left + 2, r.Top, r.Right - 2, r.Bottom);
    unsigned align = column->HeaderAlignment() == taCenter         ? DT_CENTER
                     : column->HeaderAlignment() == taRightJustify ? DT_RIGHT
                                                                   : DT_LEFT;
    canvas.Brush().SetStyle(bsClear);
    canvas.Font().Assign(*headerFont_);
    canvas.DrawText(column->Caption(), text, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (column->Sorted() != csNone) {
      // The sort mark is half the header high in width, set two pixels from the right: a height of
      // 20 gives a mark 10 wide. It comes after the caption and so lies on top of a long one.
      int size = height / 2;
      TRect shape = Rect(r.Right - size - 2, r.Top, r.Right - 2, r.Bottom);
      dxTreeListStyle().DrawSortedShape(&canvas, shape, column->Sorted() == csUp);
    }
  }
  if (end < area.Right) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(lookAndFeel_ == lfStandard ? clBtnFace : Color());
    canvas.FillRect(Rect(end, area.Top, area.Right, area.Top + height));
  }
}

void TCustomdxTreeListControl::PaintTreeArea(TCanvas& canvas, TdxTreeListNode* node, const TRect& rect,
                                             TColor color) {
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(color);
  canvas.FillRect(rect);
  int indent = IndentWidth();
  int indents = node->Level() + (showRoot_ ? 1 : 0);
  // The elbow and the button share this centre, so the line meets the button.
  int centerY = (rect.Top + rect.Bottom) / 2;
  if (showLines_ && indents > 0) {
    canvas.Brush().SetColor(treeLineColor_);
    // Dotted lines light every other pixel, counted from the client's origin so rows join up.
    auto line = [&canvas, this](const TRect& r) {
      if (treeLineStyle_ == tlSolid) {
        canvas.FillRect(r);
        return;
      }
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
          if ((x + y) % 2 == 0) canvas.FillRect(Rect(x, y, x + 1, y + 1));
    };
    // The lines of the ancestors that have rows below this one, then this node's own elbow.
    int slot = indents - 1;
    const TdxTreeListNode* n = node;
    // Walks from the node up through its parents, one slot to the left each time. For level 2 with
    // the root shown, slot 2 is the node, 1 its parent and 0 the root.
    for (int s = slot; s >= 0 && n; --s, n = n->parent_) {
      int cx = rect.Left + s * indent + indent / 2;
      bool more = n->GetNextSibling() != nullptr;
      if (n == node) {
        bool first = !node->parent_ && node->Index() == 0;
        // The very first root has nothing above it, so its line starts at the centre. A node
        // without a next sibling stops its line there.
        line(Rect(cx, first ? centerY : rect.Top, cx + 1, more ? rect.Bottom : centerY + 1));
        line(Rect(cx, centerY, rect.Left + (s + 1) * indent, centerY + 1));
      } else if (more) {
        line(Rect(cx, rect.Top, cx + 1, rect.Bottom));
      }
      if (!showRoot_ && !n->parent_) break;
    }
  }
  // Without an indent, as for roots when showRoot_ is off, there is no slot to put a button in.
  if (node->HasChildren() && showButtons_ && indents > 0) {
    TRect slot = Rect(rect.Left + (indents - 1) * indent, rect.Top, rect.Left + indents * indent, rect.Bottom);
    dxTreeListStyle().DrawButton(canvas, slot, centerY, !node->Expanded());
  }
  if (stateImages_ && node->StateIndex() >= 0) {
    // One pixel of the two spare ones in TreeAreaWidth goes before the image, the other after it.
    int x = rect.Left + indents * indent + 1;
    int y = rect.Top + (rect.Height() - stateImages_->Height()) / 2;
    stateImages_->Draw(canvas, x, y, node->StateIndex(), Enabled());
  }
}

// Works in layers: colours are chosen first, then the draw event, the tree area, the column's
// custom drawing and the default text each get their turn, and grid lines come last.
void TCustomdxTreeListControl::PaintCell(TCanvas& canvas, TdxTreeListNode* node, TdxTreeListColumn* column,
                                         const TRect& rect, bool treeColumn, int) {
  bool selected = node->selected_;
  bool focusedCell = node == focused_ && column->Index() == focusedColumn_;
  TColor color = Color();
  TFont font;
  font.Assign(Font());
  if (selected) {
    // Focus in the cell editor counts as the control's own, otherwise the selection would change
    // colour as soon as editing starts.
    if (Focused() || (editor_ && editor_->Focused())) {
      color = lookAndFeel_ == lfCustom ? dxTreeListStyle().GetHighlightColor() : highlightColor_;
      font.SetColor(lookAndFeel_ == lfCustom ? dxTreeListStyle().GetHighlightTextColor() : highlightTextColor_);
    } else if (!hideSelection_) {
      color = hideSelectionColor_;
      font.SetColor(hideSelectionTextColor_);
    }
  }
  // A selected group row keeps its selection handling instead of the group colours.
  if (!selected && IsGroupRow(node)) {
    color = groupNodeColor_;
    font.SetColor(groupNodeTextColor_);
  }
  // A false answer ends the cell here, so the tree area and the grid lines are skipped as well.
  if (AssignedDrawCellEvent() && !DoDrawCell(canvas, rect, node, column, selected, focusedCell, color, font)) return;
  TRect textRect = rect;
  if (showGrid_) {
    // Leaves the last pixel column and row free for the grid lines drawn at the end.
    textRect.Right -= 1;
    textRect.Bottom -= 1;
  }
  if (treeColumn) {
    // In a column 40 wide whose tree part needs 69, the tree part gets all 40 and no room is left
    // for text.
    int width = std::min(TreeAreaWidth(node), textRect.Width());
    // The tree area is filled with the control's own colour, so the highlight begins at the text.
    PaintTreeArea(canvas, node, Rect(textRect.Left, textRect.Top, textRect.Left + width, textRect.Bottom), Color());
    textRect.Left += width;
  }
  std::string text = CellText(node, column->Index());
  bool done = false;
  if (column->OnCustomDraw) column->OnCustomDraw(this, canvas, textRect, node, column, text, font, color, selected,
                                                 focusedCell, done);
  if (!done) {
    // Transparent drawing leaves out only the plain background; cells with a selection, group or
    // event colour are still filled.
    if (!(drawTransparent_ && color == Color())) {
      canvas.Brush().SetStyle(bsSolid);
      canvas.Brush().SetColor(color);
      canvas.FillRect(textRect);
    }
    done = column->DrawCellContent(canvas, textRect, text, font, selected);
  }
  if (!done) {
    TRect inner = Rect(textRect.Left + 2, textRect.Top, textRect.Right - 2, textRect.Bottom);
    unsigned align = column->Alignment() == taCenter         ? DT_CENTER
                     : column->Alignment() == taRightJustify ? DT_RIGHT
                                                             : DT_LEFT;
    unsigned vert = column->VertAlignment() == tlTop ? 0u : column->VertAlignment() == tlBottom ? DT_BOTTOM : DT_VCENTER;
    canvas.Brush().SetStyle(bsClear);
    canvas.Font().Assign(font);
    canvas.DrawText(text, inner, align | vert | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    // Lies inside the default branch, so a cell drawn by the handler or the column gets no focus
    // rectangle from here.
    if (focusedCell && Focused() && !HideFocusRect() && !options_.Contains(aoRowSelect)) {
      canvas.Brush().SetStyle(bsSolid);
      canvas.Font().SetColor(clWindowText);
      canvas.DrawFocusRect(textRect);
    }
  }
  // Outside the done checks, so custom-drawn cells get their grid lines too.
  if (showGrid_) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(gridLineColor_);
    canvas.FillRect(Rect(rect.Right - 1, rect.Top, rect.Right, rect.Bottom));
    canvas.FillRect(Rect(rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom));
  }
}

}  // namespace vcl
