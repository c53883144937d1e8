#pragma once
// The class library's multi-line edit in the classic look: a sunken white box showing its text as lines,
// long lines wrapped at blanks to the box's width. Typing appends at the end of the text (Enter starts a
// new line, Backspace takes the last character back); a read-only memo only shows.
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/controls/TCustomControl.h"
#include "platform/vcl/controls/standard/TPanel.h"

namespace vcl {

class TMemo : public TCustomControl {
  VCL_CLASS(TMemo, TCustomControl)

  TMemo();

  // The text split at its line breaks (CR LF, or LF alone).
  std::vector<std::string> Lines() const;
  // Joined with CR LF.
  void SetLines(const std::vector<std::string>& lines);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }
  // pbsNone inside a bordered panel, which draws the frame.
  TPanelBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TPanelBorderStyle value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  // The lines as the box shows them: wrapped to the width inside the border when WordWrap is set.
  std::vector<std::string> DisplayLines();

 protected:
  void Paint() override;
  void KeyPress(char32_t& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  bool readOnly_ = false;
  bool wordWrap_ = true;
  TPanelBorderStyle borderStyle_ = pbsSingle;
};

}  // namespace vcl
