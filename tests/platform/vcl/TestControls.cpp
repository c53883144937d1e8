/*
 * Publishes the test controls' properties to the class builder by name and routes the label's
 * CM_TEXTCHANGED message to its auto-sizing.
 */
#include "tests/platform/vcl/TestControls.h"

#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl::test {

VCL_DEFINE_CLASS(TTestPanel) { c.String("Caption", &TTestPanel::Caption, &TTestPanel::SetCaption); }

VCL_DEFINE_CLASS(TTestLabel) {
  c.String("Caption", &TTestLabel::Caption, &TTestLabel::SetCaption);
  c.Message(CM_TEXTCHANGED, &TTestLabel::CMTextChanged);
}

void TTestLabel::CMTextChanged(TMessage&) { AdjustSize(); }

// Takes the width from the caption's size(): "abc" gives 24 by 16, an empty caption 0 by 16.
bool TTestLabel::CanAutoSize(int& width, int& height) {
  width = 8 * static_cast<int>(Caption().size());
  height = 16;
  return true;
}

VCL_DEFINE_CLASS(TTestEdit) {
  c.String("Text", &TTestEdit::Text, &TTestEdit::SetText);
  c.Strings("Lines", &TTestEdit::Lines);
  c.Float("Ratio", &TTestEdit::Ratio, &TTestEdit::SetRatio);
}

}  // namespace vcl::test
