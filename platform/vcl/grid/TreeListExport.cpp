// The tree list's text export and clipboard copies.
#include <stdexcept>

#include "platform/core/files/ReplaceFile.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/system/LastError.h"
#include "platform/vcl/controls/input/TClipboard.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/grid/TCustomdxTreeListControl.h"

namespace vcl {

std::vector<std::string> TCustomdxTreeListControl::TextFileLines(bool selectedOnly) {
  std::vector<std::string> lines;
  std::string header;
  for (int i = 0; i < VisibleColumnCount(); ++i) {
    if (i > 0) header += '\t';
    header += VisibleColumns(i)->Caption();
  }
  // The header keeps its own line end, so the list's line break leaves an empty line after it.
  lines.push_back(header + "\r\n");
  std::vector<TdxTreeListNode*> nodes;
  // Without aoMultiSelect the focused node stands for the selection; if there is none, the result
  // is the header alone.
  if (!options_.Contains(aoMultiSelect) && selectedOnly) {
    if (focused_) nodes.push_back(focused_);
  } else {
    for (int i = 0, n = AbsoluteCount(); i < n; ++i) {
      TdxTreeListNode* node = AbsoluteItems(i);
      if (!selectedOnly || node->selected_) nodes.push_back(node);
    }
  }
  for (TdxTreeListNode* node : nodes) {
    // A group row gives a single text without tabs, whatever the number of columns.
    if (IsGroupRow(node)) {
      lines.push_back(CellText(node, 0));
      continue;
    }
    std::string line;
    for (int i = 0; i < VisibleColumnCount(); ++i) {
      if (i > 0) line += '\t';
      // The loop runs in visible order but CellText takes the absolute index, so a moved or hidden
      // column does not shift the texts.
      line += CellText(node, VisibleColumns(i)->Index());
    }
    lines.push_back(line);
  }
  return lines;
}

namespace {

// Builds the whole text first and hands it over in one call; a failure is thrown with the file
// name and the system's message.
void WriteLines(const std::string& fileName, const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  if (!win::ReplaceFileContents(win::ToHostPath(fileName), text))
    throw std::runtime_error("Cannot write file \"" + fileName + "\". " + win::SysErrorMessage(win::GetLastError()));
}

}  // namespace

void TCustomdxTreeListControl::SaveAllToTextFile(const std::string& fileName) {
  WriteLines(fileName, TextFileLines(false));
}

void TCustomdxTreeListControl::SaveSelectedToTextFile(const std::string& fileName) {
  WriteLines(fileName, TextFileLines(true));
}

void TCustomdxTreeListControl::CopyTreeListToClipboard(bool onlySelection) {
  auto lines = TextFileLines(onlySelection);
  std::string text;
  // Starts at 1 to leave out the header, which TextFileLines puts first even when there are no
  // rows.
  for (size_t i = 1; i < lines.size(); ++i) text += lines[i] + "\r\n";
  TClipboard& clipboard = Clipboard();
  clipboard.Open();
  clipboard.SetAsText(text);
  // Runs before Close, so the text and the picture are set within the same opening of the
  // clipboard.
  CopyTreeListToClipboardAsMetafile(onlySelection);
  clipboard.Close();
}

void TCustomdxTreeListControl::CopyTreeListToClipboardAsMetafile(bool onlySelection) {
  std::vector<TdxTreeListNode*> rows;
  // Goes by the visible rows, while the text is collected from the absolute items.
  for (int i = 0, n = VisibleRowCount(); i < n; ++i) {
    TdxTreeListNode* node = VisibleRows(i);
    if (!onlySelection || node->selected_) rows.push_back(node);
  }
  int width = 0;
  for (int p = 0, n = GetHeaderColumnCount(); p < n; ++p)
    if (TdxTreeListColumn* c = Columns(GetHeaderColumnAt(p))) width += c->Width();
  // A header of 20 and three rows of 18 give a height of 74.
  int height = HeaderHeight() + static_cast<int>(rows.size()) * RowHeight();
  // With no width or height there is nothing to paint, and no picture is set.
  if (width <= 0 || height <= 0) return;
  TBitmap picture;
  picture.SetPixelFormat(pf32bit);
  picture.SetSize(width, height);
  picture.Canvas().Brush().SetColor(Color());
  picture.Canvas().FillRect(Rect(0, 0, width, height));
  // The picture is laid out at the columns' own widths, whatever the control's width.
  TdxTreeListOptions saved = options_;
  options_.Exclude(aoAutoWidth);
  PaintRows(picture.Canvas(), rows);
  // The control's own options were changed for the painting, so they must be put back before
  // anything else reads them.
  options_ = saved;
  Clipboard().SetImage(picture);
}

}  // namespace vcl
