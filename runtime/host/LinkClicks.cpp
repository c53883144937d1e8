/*
 * Passes a link to one of two replaceable routines and returns its answer, or false while that
 * routine is empty.
 */
#include "runtime/host/LinkClicks.h"

#include "platform/core/text/Text.h"
#include "runtime/host/KeyboardState.h"

namespace rt {

THyperlinkRoutine OpenHyperlinkRoutine;
THyperlinkRoutine ProcessHyperlinkRoutine;

bool OpenLink(std::string_view link) { return OpenHyperlinkRoutine && OpenHyperlinkRoutine(link); }

bool ProcessLink(std::string_view link) { return ProcessHyperlinkRoutine && ProcessHyperlinkRoutine(link); }

bool HyperlinkClicked(std::string_view link) {
  // Links starting with QZVProcess are opened even with Ctrl held.
  if (IsCtrlDown() && !win::StartsText("QZVProcess", link)) return ProcessLink(link);
  return OpenLink(link);
}

}  // namespace rt
