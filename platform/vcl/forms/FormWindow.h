#pragma once
// Inside the platform: the Qt window of a shown form. It keeps the form's back buffer, which the form and
// its controls paint through messages, and turns the window's input into the class library's messages.
// The form's bounds are the window's own area on the screen; a frame the desktop draws lies outside them,
// so that client and screen coordinates agree.
#include <QMouseEvent>
#include <QRasterWindow>
#include <QWheelEvent>
#include <QRegion>

#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/graphics/Surface.h"

namespace vcl {
class TCustomForm;
class TWinControl;
}

namespace vcl::detail {

class FormWindow final : public QRasterWindow {
 public:
  explicit FormWindow(TCustomForm& form);
  ~FormWindow() override;

  TCustomForm& Form() const { return form_; }
  // Takes over the form's window parameters, bounds, caption and opacity and paints everything anew.
  void Follow();
  void Invalidate(const QRect& rect);
  // Paints what is invalid into the back buffer now.
  void PaintInvalid();
  const QImage& BackBuffer() const { return surface_.image; }
  // A popup: no focus, closed by a mouse press outside it.
  bool IsPopup() const { return popup_; }
  bool TakesFocus() const { return !(flags() & Qt::WindowDoesNotAcceptFocus); }
  // The desktop destroyed the window: it is no longer shown, moved or painted.
  void Lost() { lost_ = true; }
  bool IsLost() const { return lost_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void EnsureBuffer();
  // Whether the innermost modal form takes the input: this window neither is it nor stands on it.
  bool Blocked() const;
  // The desktop minimised, maximised or restored the window: a window restored while a modal form holds
  // the input brings that form back with it.
  void DesktopChangedState(Qt::WindowState state);
  // The non-client hit code at a window point.
  LRESULT HitTest(QPoint point);
  vcl::TWinControl* WindowUnder(QPoint point);
  // Sends mouse input of a click-through window to the window under it; false when this one takes it.
  bool ClickThrough(QPointF position, FormWindow*& below, QPointF& local) const;
  bool PassedBelow(QMouseEvent* event);
  bool PassedBelow(QWheelEvent* event);
  void ScreenChanged();

  TCustomForm& form_;
  Surface surface_;
  QRegion invalid_;
  bool following_ = false;  // move and resize events are echoes of Follow
  bool popup_ = false;
  bool lost_ = false;
  int pixelsPerInch_ = 0;
  LRESULT ncPressed_ = 0;
  bool swallowRelease_ = false;
  struct Press {
    qint64 time = -1;
    Qt::MouseButton button = Qt::NoButton;
    QPoint point;
  } lastPress_;
};

// The window of a shown form; null for a form that was never shown.
FormWindow* WindowOf(const TCustomForm& form);

}  // namespace vcl::detail
