#pragma once
// The frame that holds a page's controls, with the title panel every page shares.
#include "platform/vcl/forms/TCustomFrame.h"

namespace quenor::wizard {

class TPageFrame_Abstract : public vcl::TCustomFrame {
 public:
  TPageFrame_Abstract();
  ~TPageFrame_Abstract() override;
  virtual void InitializeControls();
  // Where the main window places its status line.
  virtual vcl::TWinControl* StatusControlParent() { return this; }
  virtual vcl::TWinControl* TitlePanel() { return nullptr; }
  virtual void SetTitles(std::string_view Title, std::string_view SubTitle);
};

}  // namespace quenor::wizard
