#pragma once
// What the themed edit and the grid pack's edit draw and answer alike: the visible characters with the
// selection in its own colours, and WM_GETTEXT's copy of the text.
#include <functional>
#include <string>
#include <string_view>

#include "controls/basic/edits/XPEditCore.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/classes/Geometry.h"

namespace vcl {
class TCanvas;
}

namespace xp {

struct TEditTextColors {
  vcl::TColor Text, SelectedText, Selection;
};

// The display characters from `first` to `end` written from (rect.Left, y): the selected ones in their
// colour over the selection colour (not filled when `fillSelection` is off, and never beyond rect.Right).
void DrawEditTextRuns(vcl::TCanvas& canvas, const TXPEditCore& edit, int first, int end, const vcl::TRect& rect,
                      int y, const TEditTextColors& colors, bool fillSelection,
                      const std::function<int(std::u16string_view)>& measure);

// WM_GETTEXT: the text cut to the buffer's size (NUL-ended) into the buffer lParam names.
void AnswerGetText(const std::string& text, vcl::TMessage& message);

}  // namespace xp
