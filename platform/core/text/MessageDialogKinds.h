#pragma once
// The class library's message-dialog types and buttons, shared by the runtime's message boxes and the
// dialogs of platform/vcl without the runtime linking the user interface. Ordinals are the set bits.
namespace win {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };

}  // namespace win
