/*
 * Packs the arguments into a request that owns copies of both strings and hands it to the
 * installed routine, whose answer it returns.
 */
#include "platform/vcl/forms/MessageDialogs.h"

namespace vcl {

TMessageDlgRoutine MessageDlgRoutine;

TModalResult MessageDlgPosHelp(std::string_view msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, int helpCtx, int x,
                               int y, std::string_view helpFileName) {
  if (!MessageDlgRoutine) return mrNone;
  return MessageDlgRoutine(TMessageDlgRequest{std::string(msg), dlgType, buttons, helpCtx, x, y, std::string(helpFileName)});
}

}  // namespace vcl
