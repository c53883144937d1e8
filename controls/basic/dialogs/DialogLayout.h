#pragma once
// The layout the dialogs share: sizes at 96 pixels per inch turned to the screen's, the form's frame and
// font, captions, the message line and the OK and Cancel buttons.
#include <functional>
#include <string_view>

#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/forms/TCustomForm.h"

namespace xp {

struct TDialogScale {
  TDialogScale();
  int operator()(int pixels) const;
  int ppi;
};

// A fixed dialog frame, centred over the main form unless ShowDialogModal finds the window that opened
// it, with the dialogs' font.
void SetupDialogForm(vcl::TCustomForm& form, std::string_view caption, int clientWidth, int clientHeight);
void PlaceLabel(TXPLabel& label, vcl::TWinControl& parent, const TDialogScale& s, int x, int y, int width,
                std::string_view caption);
// Two text lines in red for what went wrong.
void PlaceMessageLabel(TXPLabel& label, vcl::TWinControl& parent, const TDialogScale& s, int x, int y, int width);
// OK (the default) and Cancel (mrCancel, Escape) at the right of the row at y.
void PlaceButtons(TXPBitBtn& ok, TXPBitBtn& cancel, vcl::TCustomForm& form, const TDialogScale& s, int y);

// Shows the dialog modally above the modal form that runs now, if any (so that form does not block it),
// centred on the whole monitor of that form or else of the active form, through DialogShowModalRoutine
// when a program set one.
vcl::TModalResult ShowDialogModal(vcl::TCustomForm& dialog);

// A program with a look of its own fills this to theme the folder and file dialogs and show them its way
// (the popup parent is already set); empty: the plain modal show.
using TDialogShowModalRoutine = std::function<vcl::TModalResult(vcl::TCustomForm& dialog)>;
extern TDialogShowModalRoutine DialogShowModalRoutine;

}  // namespace xp
