/*
 * Draws an edit's visible characters as up to three runs, before, inside and after the selection,
 * and copies text into a message's buffer. The running x carries each run's measured width on to
 * the next.
 */
#include "controls/basic/edits/EditTextRuns.h"

#include <algorithm>
#include <cstring>

#include "platform/core/text/Text.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace xp {

using namespace vcl;

void DrawEditTextRuns(TCanvas& canvas, const TXPEditCore& edit, int first, int end, const TRect& rect, int y,
                      const TEditTextColors& colors, bool fillSelection,
                      const std::function<int(std::u16string_view)>& measure) {
  const std::u16string& display = edit.DisplayText();
  int selStart = edit.SelStart(), selEnd = edit.SelStart() + edit.SelLength();
  int x = rect.Left;
  auto segment = [&](int from, int to, bool selected) {
    if (to <= from) return;
    std::u16string_view run = std::u16string_view(display).substr(from, to - from);
    int width = measure(run);
    if (selected && fillSelection) {
      canvas.Brush().SetStyle(bsSolid);
      canvas.Brush().SetColor(colors.Selection);
      canvas.FillRect(Rect(x, rect.Top, std::min(x + width, rect.Right), rect.Bottom));
    }
    // A clear brush keeps the text from painting its own background over the selection.
    canvas.Brush().SetStyle(bsClear);
    canvas.Font().SetColor(selected ? colors.SelectedText : colors.Text);
    canvas.TextOut(x, y, win::Utf16ToUtf8(run));
    canvas.Brush().SetStyle(bsSolid);
    x += width;
  };
  if (selEnd > selStart && selStart < end && selEnd > first) {
    // With characters 2 to 10 visible and 4 to 7 selected, the runs are 2-4, 4-7 and 7-10; a run
    // left empty by the clamping is skipped.
    segment(first, std::max(first, selStart), false);
    segment(std::max(first, selStart), std::min(selEnd, end), true);
    segment(std::min(selEnd, end), end, false);
  } else {
    segment(first, end, false);
  }
}

void AnswerGetText(const std::string& text, TMessage& message) {
  auto* buffer = reinterpret_cast<char*>(message.LParam);
  if (!buffer || message.WParam == 0) {
    message.Result = 0;
    return;
  }
  // WParam counts the ending NUL, so a size of 5 takes 4 bytes of text. Size 0 had to be turned
  // away above, as the unsigned subtraction would wrap.
  std::size_t count = std::min<std::size_t>(text.size(), message.WParam - 1);
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  message.Result = static_cast<LRESULT>(count);
}

}  // namespace xp
