/*
 * Answers a dialog request with a real box or with the unattended answer; only a request whose
 * sole button is OK can reach the screen.
 */
#include "wizard/entry/FrameworkMessageBox.h"

#include <iostream>

#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/MessageBox.h"
#include "platform/vcl/forms/TApplication.h"

namespace quenor::wizard {

namespace {

std::uint32_t IconOf(rt::TMsgDlgType Kind) {
  switch (Kind) {
    case rt::TMsgDlgType::mtError: return vcl::MB_ICONERROR;
    case rt::TMsgDlgType::mtWarning: return vcl::MB_ICONWARNING;
    case rt::TMsgDlgType::mtInformation: return vcl::MB_ICONINFORMATION;
    // Any other kind adds no bits to MB_OK, so its box has no icon.
    default: return 0;
  }
}

}  // namespace

rt::TModalResult ShowFrameworkMessageBox(const rt::TMessageDialogRequest& Request) {
  // The plain box has OK alone; a question is answered as an unattended run answers it.
  if (Request.buttons != rt::TMsgDlgButtons{rt::TMsgDlgBtn::mbOK}) return rt::HeadlessMessageDialog(Request);
  if (!vcl::HasDisplay() || !vcl::Application().ShowMainForm()) {
    std::cerr << Request.caption << ": " << Request.message << std::endl;
    return rt::HeadlessMessageDialog(Request);
  }
  vcl::MessageBox(Request.message, Request.caption, vcl::MB_OK | IconOf(Request.dlgType));
  // The box's own result is dropped: with one button, closing it in any way counts as OK.
  return rt::mrOk;
}

}  // namespace quenor::wizard
