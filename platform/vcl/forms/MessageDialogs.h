#pragma once
// The class library's message dialog placed on the screen and tied to a help topic. platform/vcl has no
// message form of its own: the framework's dialogs fill the routine at start-up; without one nothing is
// shown and the answer is mrNone.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/text/MessageDialogKinds.h"
#include "platform/vcl/classes/ModalResult.h"
#include "platform/vcl/classes/Set.h"

namespace vcl {

using win::TMsgDlgBtn;
using win::TMsgDlgType;
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

struct TMessageDlgRequest {
  std::string message;
  TMsgDlgType dlgType = TMsgDlgType::mtInformation;
  TMsgDlgButtons buttons;
  int helpContext = 0;
  // The box's top-left on the screen; a negative coordinate leaves that one to the centring.
  int x = -1;
  int y = -1;
  std::string helpFileName;
};

using TMessageDlgRoutine = std::function<TModalResult(const TMessageDlgRequest&)>;
extern TMessageDlgRoutine MessageDlgRoutine;

TModalResult MessageDlgPosHelp(std::string_view msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, int helpCtx, int x,
                               int y, std::string_view helpFileName);

}  // namespace vcl
