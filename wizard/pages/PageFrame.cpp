#include "wizard/pages/PageFrame.h"

namespace quenor::wizard {

TPageFrame_Abstract::TPageFrame_Abstract() = default;
TPageFrame_Abstract::~TPageFrame_Abstract() = default;
void TPageFrame_Abstract::InitializeControls() {}
void TPageFrame_Abstract::SetTitles(std::string_view, std::string_view) {}

}  // namespace quenor::wizard
