#pragma once
// Where forms go: centring on the work area of the active window's monitor, the size and position a
// form remembers in the registry (rescaled when the screen's resolution changed since), and the
// resolution helpers of forms laid out at 96 pixels per inch.
#include <functional>
#include <span>
#include <string>

#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"

namespace rt {

// The window whose monitor dialogs are centred on; the themed forms' start-up replaces it. Unset: the
// active form.
extern std::function<vcl::TCustomForm*()> ActiveWindowRoutine;

// The monitor nearest to the point.
const vcl::TMonitor& GetMonitorInfoAt(vcl::TPoint point);
// Centres the form on the work area of the active window's monitor, keeping its size; null (and nothing
// moves) without an active window.
const vcl::TMonitor* CenterFormOnWorkArea(vcl::TCustomForm& form);

// Moves the window, keeping its size, so that its centre is the centre of the monitor's whole rectangle
// (the offsets halved by integer division).
void CenterWindowOnMonitor(vcl::TCustomForm& window, const vcl::TMonitor& monitor);

// "<preferences key>\Forms" once the start-up has set it; empty before.
std::string GetFormsRegistryKey();
void SetFormsRegistryKey(std::string key);

// Restores what SaveFormPlacement stored under the form's class name; a rectangle that does not lie on
// the desktop leaves the form as it is.
void LoadFormPlacement(vcl::TCustomForm& form, bool restoreSize, bool restorePosition);
void SaveFormPlacement(vcl::TCustomForm& form, bool saveSize, bool savePosition);

int GetFormPixelsPerInch(const vcl::TCustomForm& form);
// False for no control; else true when the screen's and the control's form's resolutions are both set
// and differ.
bool GetFormDpiRatio(const vcl::TControl* control, int& screenPPI, int& formPPI);
int ScaleToScreenDpi(const vcl::TControl* control, int value);
void RescaleControls(vcl::TCustomForm& form, std::span<vcl::TWinControl* const> controls);
// Forms built in code use 13 at 96 pixels per inch.
void SetFormTextHeight(vcl::TCustomForm& form, int value);

}  // namespace rt
