#pragma once
// The desktop as the program sees it: the monitors with their work areas, the resolution text and
// images are scaled for, the screen-wide cursor and the forms that exist. Without a display it describes
// one 1920 x 1080 monitor at 96 pixels per inch; the drawing half, and tests, describe another desktop.
#include <memory>
#include <vector>

#include "platform/vcl/controls/input/Cursors.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/classes/TComponent.h"

namespace vcl {

class TCustomForm;
class TFont;

struct TMonitor {
  int MonitorNum = 0;
  bool Primary = false;
  TRect BoundsRect;
  TRect WorkareaRect;
  int PixelsPerInch = 96;

  int Left() const { return BoundsRect.Left; }
  int Top() const { return BoundsRect.Top; }
  int Width() const { return BoundsRect.Width(); }
  int Height() const { return BoundsRect.Height(); }
};

class TScreen : public TComponent {
  VCL_CLASS(TScreen, TComponent)

  TScreen();
  ~TScreen() override;

  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }

  int MonitorCount() const { return static_cast<int>(monitors_.size()); }
  const TMonitor& Monitors(int index) const;
  const TMonitor& PrimaryMonitor() const;
  // Replaces the desktop's description; the first monitor marked primary (else the first) is primary.
  // Monitors are numbered in order.
  void SetMonitors(std::vector<TMonitor> monitors);
  // The monitor that holds the point, else the nearest one.
  const TMonitor& MonitorFromPoint(TPoint point) const;
  // The monitor that holds the largest part of the rectangle, else the nearest one.
  const TMonitor& MonitorFromRect(const TRect& rect) const;
  // The rectangle around every monitor.
  TRect DesktopRect() const;
  // The primary monitor's size and work area.
  int Width() const { return PrimaryMonitor().Width(); }
  int Height() const { return PrimaryMonitor().Height(); }
  TRect WorkAreaRect() const { return PrimaryMonitor().WorkareaRect; }

  // The desktop's non-client metric fonts: tooltips, menus, message boxes and window captions ("Segoe UI"
  // 9 points, the caption's bold, as a Windows 10 desktop sets them).
  TFont& HintFont() const { return MetricFont(hintFont_, false); }
  TFont& MenuFont() const { return MetricFont(menuFont_, false); }
  TFont& MessageFont() const { return MetricFont(messageFont_, false); }
  TFont& CaptionFont() const { return MetricFont(captionFont_, true); }

  TCursor Cursor() const { return cursor_; }
  // Shows at once over the program's windows, not only at the mouse's next move.
  void SetCursor(TCursor cursor);

  // The forms that exist, in the order they were made.
  int FormCount() const { return static_cast<int>(forms_.size()); }
  TCustomForm* Forms(int index) const;
  void AddForm(TCustomForm& form);
  void RemoveForm(TCustomForm& form);

 private:
  int pixelsPerInch_ = 96;
  std::vector<TMonitor> monitors_;
  TCursor cursor_ = crDefault;
  std::vector<TCustomForm*> forms_;
  // Made on first use: a font asks the screen for its density.
  TFont& MetricFont(std::unique_ptr<TFont>& font, bool bold) const;
  mutable std::unique_ptr<TFont> hintFont_, menuFont_, messageFont_, captionFont_;
};

// The process's screen, made on first use.
TScreen& Screen();

}  // namespace vcl
