/*
 * Centres forms on monitors, keeps their size and position in the registry and converts lengths
 * between a form's resolution and the screen's. Placements lie under one shared key, which must be
 * set before loading or saving, in a section named after the form's class, so forms of the same
 * class share one placement.
 */
#include "runtime/forms/FormPlacement.h"

#include "platform/core/settings/TRegistryIniFile.h"
#include "platform/vcl/forms/WindowHost.h"

namespace rt {

std::function<vcl::TCustomForm*()> ActiveWindowRoutine;

namespace {

std::string formsKey;

int ScreenPPI() { return vcl::Screen().PixelsPerInch(); }

}  // namespace

const vcl::TMonitor& GetMonitorInfoAt(vcl::TPoint point) { return vcl::Screen().MonitorFromPoint(point); }

const vcl::TMonitor* CenterFormOnWorkArea(vcl::TCustomForm& form) {
  vcl::TCustomForm* window = ActiveWindowRoutine ? ActiveWindowRoutine() : vcl::detail::ActiveForm();
  if (!window || vcl::Screen().MonitorCount() == 0) return nullptr;
  const vcl::TMonitor& monitor = vcl::Screen().MonitorFromRect(window->BoundsRect());
  const vcl::TRect& r = monitor.WorkareaRect;
  // Uses the work area, so the taskbar stays uncovered: on a monitor from 1920 to 3840 an 800 wide
  // form gets left (1920 + 3840 - 800) / 2 = 2480.
  form.SetBounds((r.Left + r.Right - form.Width()) / 2, (r.Top + r.Bottom - form.Height()) / 2, form.Width(),
                 form.Height());
  return &monitor;
}

void CenterWindowOnMonitor(vcl::TCustomForm& window, const vcl::TMonitor& monitor) {
  // Centres on the monitor's full area, unlike CenterFormOnWorkArea.
  const vcl::TRect& r = monitor.BoundsRect;
  window.SetBounds(r.Left + (r.Width() - window.Width()) / 2, r.Top + (r.Height() - window.Height()) / 2,
                   window.Width(), window.Height());
}

std::string GetFormsRegistryKey() { return formsKey; }
void SetFormsRegistryKey(std::string key) { formsKey = std::move(key); }

void LoadFormPlacement(vcl::TCustomForm& form, bool restoreSize, bool restorePosition) {
  win::TRegistryIniFile ini(formsKey);
  const std::string& section = form.ClassName();
  int width = form.Width(), height = form.Height();
  const int screenPPI = ScreenPPI();
  if (restoreSize) {
    // A missing resolution counts as the screen's, so nothing is scaled.
    int storedPPI = ini.ReadInteger(section, "PixelsPerInch", screenPPI);
    // A damaged value must not divide by zero or mirror the form: it counts as the screen's.
    if (storedPPI <= 0) storedPPI = screenPPI;
    width = ini.ReadInteger(section, "Width", width);
    height = ini.ReadInteger(section, "Height", height);
    if (storedPPI != screenPPI) {
      // A width of 800 saved at 96 becomes 800 * 144 / 96 = 1200 on a screen at 144.
      width = vcl::MulDiv(width, screenPPI, storedPPI);
      height = vcl::MulDiv(height, screenPPI, storedPPI);
    }
  }
  int left = form.Left(), top = form.Top();
  if (restorePosition) {
    left = ini.ReadInteger(section, "Left", left);
    top = ini.ReadInteger(section, "Top", top);
  }
  const vcl::TRect desktop = vcl::Screen().DesktopRect();
  auto inside = [&](int x, int y) { return x >= desktop.Left && x < desktop.Right && y >= desktop.Top && y < desktop.Bottom; };
  // Both corners must lie on the desktop, for instance after a monitor was removed; otherwise
  // neither size nor position is applied and the form keeps its bounds.
  if (inside(left, top) && inside(left + width, top + height)) {
    form.SetBounds(left, top, width, height);
    // Showing must not move it again.
    form.SetPosition(vcl::poDesigned);
  }
}

void SaveFormPlacement(vcl::TCustomForm& form, bool saveSize, bool savePosition) {
  win::TRegistryIniFile ini(formsKey);
  const std::string& section = form.ClassName();
  if (saveSize) {
    // Stored with the size because LoadFormPlacement needs it to convert width and height; the
    // position is kept in plain pixels and is never scaled.
    ini.WriteInteger(section, "PixelsPerInch", ScreenPPI());
    ini.WriteInteger(section, "Width", form.Width());
    ini.WriteInteger(section, "Height", form.Height());
  }
  if (savePosition) {
    ini.WriteInteger(section, "Left", form.Left());
    ini.WriteInteger(section, "Top", form.Top());
  }
}

int GetFormPixelsPerInch(const vcl::TCustomForm& form) { return form.PixelsPerInch(); }

// True only when scaling is needed and possible: both resolutions non-zero and different. A
// control without a form counts as being at the screen's resolution. For a null control the
// outputs are left untouched.
bool GetFormDpiRatio(const vcl::TControl* control, int& screenPPI, int& formPPI) {
  if (!control) return false;
  screenPPI = ScreenPPI();
  const vcl::TCustomForm* form = vcl::GetParentForm(*control);
  formPPI = form ? form->PixelsPerInch() : screenPPI;
  return screenPPI != 0 && formPPI != 0 && screenPPI != formPPI;
}

// A value of 10 on a form at 96 becomes 15 on a screen at 144; without a usable ratio it comes
// back unchanged.
int ScaleToScreenDpi(const vcl::TControl* control, int value) {
  int screenPPI = 0, formPPI = 0;
  return GetFormDpiRatio(control, screenPPI, formPPI) ? vcl::MulDiv(value, screenPPI, formPPI) : value;
}

// Takes one ratio from the form for the whole list and skips null entries. Nothing here records
// that the controls were scaled, so a repeated call at the same resolutions scales them again.
void RescaleControls(vcl::TCustomForm& form, std::span<vcl::TWinControl* const> controls) {
  int screenPPI = 0, formPPI = 0;
  if (!GetFormDpiRatio(&form, screenPPI, formPPI)) return;
  for (vcl::TWinControl* control : controls)
    if (control) control->ChangeScale(screenPPI, formPPI);
}

void SetFormTextHeight(vcl::TCustomForm& form, int value) { form.SetTextHeight(value); }

}  // namespace rt
