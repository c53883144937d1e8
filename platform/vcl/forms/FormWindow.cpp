#include "platform/vcl/forms/FormWindow.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <QUrl>
#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "platform/app/EventLoop.h"
#include "platform/vcl/controls/input/Carets.h"
#include "platform/vcl/controls/input/DropFiles.h"
#include "platform/vcl/desktop/MouseActivate.h"
#include "platform/vcl/forms/FormInput.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/KeyboardOffers.h"
#include "platform/vcl/forms/MouseTracking.h"
#include "platform/vcl/classes/Guarded.h"
#include "platform/vcl/desktop/InputMethods.h"
#include "platform/vcl/desktop/QtInput.h"
#include "platform/vcl/desktop/QtInputMethod.h"
#include "platform/vcl/graphics/RegionData.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/TaskBarListing.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/forms/WindowRegions.h"
#include "platform/vcl/desktop/WindowsHooks.h"

namespace vcl::detail {

namespace {

constexpr int kDoubleClickDistance = 4;

// The windows of forms and what the input points at; it hears of every component it points at going away.
class PlatformState final : public TComponent {
 public:
  std::map<const TCustomForm*, std::unique_ptr<FormWindow>> windows;
  std::map<const TCustomForm*, TControl*> hot;
  std::set<const TWinControl*> dropTargets;
  // The forms that have windows, from the bottom of the stack to its top.
  std::vector<TCustomForm*> stacking;
  // The forms in modal loops, the innermost last.
  std::vector<TCustomForm*> modal;
  bool showWithoutActivation = false;
  TCustomForm* activeForm = nullptr;
  TControl* capture = nullptr;
  TShiftState keyboard;

  void Watch(TComponent& component) { component.FreeNotification(*this); }

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    if (activeForm == component) activeForm = nullptr;
    if (capture == component) capture = nullptr;
    std::erase_if(hot, [&](const auto& entry) { return entry.first == component || entry.second == component; });
    std::erase_if(dropTargets, [&](const TWinControl* target) { return target == component; });
    std::erase(stacking, component);
    std::erase(modal, component);
    // The form is mostly gone: its window is dropped without a word to it.
    auto it = std::find_if(windows.begin(), windows.end(), [&](const auto& entry) { return entry.first == component; });
    if (it != windows.end()) windows.erase(it);
  }
};

PlatformState& State() {
  static PlatformState state;
  return state;
}

void Activate(TCustomForm* form, bool ask);

TPoint ToPoint(QPoint point) { return {point.x(), point.y()}; }

// Closes every open popup but `keep` and the popups it stands on; true when one was closed.
bool ClosePopupsBut(const FormWindow* keep) {
  std::set<const QWindow*> kept;
  for (const QWindow* window = keep; window; window = window->transientParent()) kept.insert(window);
  std::vector<TCustomForm*> closing;
  for (const auto& [form, window] : State().windows)
    if (window->IsPopup() && window->isVisible() && !kept.count(window.get()))
      closing.push_back(const_cast<TCustomForm*>(form));
  for (TCustomForm* form : closing) form->Close();
  return !closing.empty();
}

Qt::Edges EdgesOf(LRESULT hit) {
  switch (hit) {
    case HTLEFT: return Qt::LeftEdge;
    case HTRIGHT: return Qt::RightEdge;
    case HTTOP: return Qt::TopEdge;
    case HTBOTTOM: return Qt::BottomEdge;
    case HTTOPLEFT: return Qt::TopEdge | Qt::LeftEdge;
    case HTTOPRIGHT: return Qt::TopEdge | Qt::RightEdge;
    case HTBOTTOMLEFT: return Qt::BottomEdge | Qt::LeftEdge;
    case HTBOTTOMRIGHT: return Qt::BottomEdge | Qt::RightEdge;
    default: return {};
  }
}

// The innermost modal form, else the most recently made form that shows and takes the focus, other
// than `except`.
TCustomForm* LastShownForm(const TCustomForm* except) {
  if (TCustomForm* modal = TopModalForm(except)) return modal;
  for (int i = Screen().FormCount() - 1; i >= 0; --i) {
    TCustomForm* form = Screen().Forms(i);
    FormWindow* window = WindowOf(*form);
    if (form != except && form->Showing() && window && window->TakesFocus()) return form;
  }
  return nullptr;
}

// Whether `window` stands on `owner`, through the windows it is transient for.
bool StandsOn(const QWindow* window, const QWindow* owner) {
  for (; window; window = window->transientParent())
    if (window == owner) return true;
  return false;
}

// The innermost modal form comes back (from the taskbar too) and takes the keyboard.
void BringModalForward() {
  TCustomForm* modal = TopModalForm();
  FormWindow* window = modal ? WindowOf(*modal) : nullptr;
  if (!window || window->IsLost()) return;
  if (modal->WindowState() == wsMinimized) modal->SetWindowState(wsNormal);
  RaiseWindow(*modal);
  SetActiveForm(modal);
  window->requestActivate();
}

}  // namespace

void EnterModal(TCustomForm& form) {
  State().modal.push_back(&form);
  State().Watch(form);
}

void LeaveModal(TCustomForm& form) {
  auto& modal = State().modal;
  if (auto it = std::find(modal.rbegin(), modal.rend(), &form); it != modal.rend()) modal.erase(std::next(it).base());
}

TCustomForm* TopModalForm(const TCustomForm* except) {
  const auto& modal = State().modal;
  for (auto it = modal.rbegin(); it != modal.rend(); ++it)
    if (*it != except && (*it)->Showing()) return *it;
  return nullptr;
}

TCustomForm* OpenerOf(const TCustomForm& form) {
  for (TCustomForm* candidate : {form.PopupParent(), TopModalForm(&form), ActiveForm(), Application().MainForm()})
    if (candidate && candidate != &form && candidate->Showing()) return candidate;
  return nullptr;
}

FormWindow* WindowOf(const TCustomForm& form) {
  auto it = State().windows.find(&form);
  return it == State().windows.end() ? nullptr : it->second.get();
}

FormWindow::FormWindow(TCustomForm& form) : form_(form) {
  connect(this, &QWindow::screenChanged, this, [this] { Guarded([this] { ScreenChanged(); }); });
  // The desktop's own frame may maximize, minimize or restore the window.
  connect(this, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
    if (following_) return;
    Guarded([&] {
      form_.SetWindowState(state == Qt::WindowMaximized   ? wsMaximized
                           : state == Qt::WindowMinimized ? wsMinimized
                                                          : wsNormal);
      DesktopChangedState(state);
    });
  });
}

FormWindow::~FormWindow() = default;

void FormWindow::Follow() {
  TCreateParams params;
  form_.CreateParams(params);
  bool framed = ((params.Style & WS_CAPTION) == WS_CAPTION || (params.Style & WS_THICKFRAME)) && !form_.ClaimsWholeWindow();
  popup_ = (params.Style & WS_POPUP) && (params.ExStyle & WS_EX_NOACTIVATE);
  const bool tool = params.ExStyle & WS_EX_TOOLWINDOW;
  TCustomForm* owner = params.WndParent ? ParentForm(*params.WndParent) : nullptr;
  if (!owner && (popup_ || tool)) owner = dynamic_cast<TCustomForm*>(form_.Owner());
  if (owner == &form_) owner = nullptr;
  // A dialog stays above the window it is opened from, is minimised and restored with it and has neither
  // minimise nor maximise: left alone in a corner of the desktop it would hold the program's input out
  // of sight. Shown while a modal form shows, any window taking the keyboard is one.
  const bool shownOverModal = isVisible() ? (flags() & Qt::WindowType_Mask) == Qt::Dialog : TopModalForm(&form_) != nullptr;
  const bool dialog = !popup_ && !tool && !(params.ExStyle & WS_EX_NOACTIVATE) && &form_ != Application().MainForm() &&
                      (owner || (params.ExStyle & WS_EX_DLGMODALFRAME) || form_.FormState().Contains(fsModal) ||
                       shownOverModal);
  QWindow* ownerWindow = owner ? WindowOf(*owner) : nullptr;
  // The window it is opened from is taken when it shows, and kept while it shows.
  if (!owner && dialog) {
    TCustomForm* opener = isVisible() ? nullptr : OpenerOf(form_);
    ownerWindow = opener ? WindowOf(*opener) : isVisible() ? transientParent() : nullptr;
  }
  if (StandsOn(ownerWindow, this)) ownerWindow = nullptr;
  Qt::WindowFlags flags = popup_ ? Qt::ToolTip : tool ? Qt::Tool : dialog ? Qt::Dialog : Qt::Window;
  if (dialog) {
    flags |= Qt::WindowTitleHint;
    if (params.Style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  } else if (flags == Qt::Window) {
    // The frame offers the buttons the form's border icons name, no more.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (params.Style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (params.Style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    if (params.Style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  }
  if (!framed || popup_) flags |= Qt::FramelessWindowHint;
  if (params.ExStyle & WS_EX_NOACTIVATE) flags |= Qt::WindowDoesNotAcceptFocus;
  if (params.ExStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
  // A form that answers HTTRANSPARENT lets the desktop give the mouse to the window below.
  if (HitTest(QPoint(form_.Width() / 2, form_.Height() / 2)) == HTTRANSPARENT) flags |= Qt::WindowTransparentForInput;
  if (flags != this->flags()) setFlags(flags);

  if (transientParent() != ownerWindow) setTransientParent(ownerWindow);
  if (!isVisible()) setModality(form_.FormState().Contains(fsModal) ? Qt::ApplicationModal : Qt::NonModal);
  setOpacity((params.ExStyle & WS_EX_LAYERED) ? form_.AlphaBlendValue() / 255.0 : 1.0);
  setTitle(QString::fromStdString(form_.Caption()));

  QSize wanted(std::max(1, form_.Width()), std::max(1, form_.Height()));
  QPoint position(form_.Left(), form_.Top());
  following_ = true;
  const Qt::WindowState state = form_.WindowState() == wsMaximized   ? Qt::WindowMaximized
                                : form_.WindowState() == wsMinimized ? Qt::WindowMinimized
                                                                     : Qt::WindowNoState;
  if (windowState() != state) setWindowState(state);
  // The desktop's frame may size a window only as the form allows: a form without a sizing border keeps
  // the size its layout has, others stay within their constraints.
  const TSizeConstraints& limits = form_.Constraints();
  QSize minimum(limits.MinWidth(), limits.MinHeight());
  constexpr int kUnlimited = (1 << 24) - 1;  // the window system's own ceiling
  QSize maximum(limits.MaxWidth() > 0 ? limits.MaxWidth() : kUnlimited,
                limits.MaxHeight() > 0 ? limits.MaxHeight() : kUnlimited);
  if (!(params.Style & WS_THICKFRAME) && state == Qt::WindowNoState) minimum = maximum = wanted;
  if (minimumSize() != minimum) setMinimumSize(minimum);
  if (maximumSize() != maximum) setMaximumSize(maximum);
  if (state == Qt::WindowNoState) {
    if (size() != wanted) resize(wanted);
    if (this->position() != position) setPosition(position);
  }
  following_ = false;
  QRegion mask;
  if (const TRegion* region = WindowRegionOf(form_))
    for (const TRect& rect : region->Rects()) mask += QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
  if (mask != this->mask()) setMask(mask);
  EnsureBuffer();
  Invalidate(QRect(QPoint(0, 0), size()));
}

void FormWindow::EnsureBuffer() {
  QSize wanted(std::max(1, form_.Width()), std::max(1, form_.Height()));
  if (surface_.image.size() == wanted) return;
  surface_.image = QImage(wanted, QImage::Format_RGB32);
  surface_.image.fill(Qt::black);
  invalid_ = QRegion(surface_.image.rect());
}

void FormWindow::Invalidate(const QRect& rect) {
  invalid_ |= rect.intersected(QRect(QPoint(0, 0), QSize(form_.Width(), form_.Height())));
  update(rect);
}

void FormWindow::PaintInvalid() {
  EnsureBuffer();
  if (invalid_.isEmpty()) return;
  TRegion clip = MakeRegion(invalid_);
  invalid_ = QRegion();
  TCanvas dc;
  dc.SetSurface(&surface_);
  dc.SelectClipRgn(&clip);
  form_.Perform(WM_PRINT, reinterpret_cast<WPARAM>(&dc), PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CLIENT);
}

bool FormWindow::Blocked() const {
  TCustomForm* modal = TopModalForm();
  if (!modal || popup_) return false;
  return !StandsOn(this, WindowOf(*modal));
}

void FormWindow::DesktopChangedState(Qt::WindowState state) {
  if (state != Qt::WindowMinimized && Blocked()) BringModalForward();
}

// The desktop asks the child window under the point first, so only what no child window covers is the
// form's to answer; a child answering HTTRANSPARENT lets the window behind it answer. A child without an
// answer of its own is client area, as the default handler says for a child window without borders.
LRESULT FormWindow::HitTest(QPoint point) {
  const LPARAM at = MAKELPARAM(form_.Left() + point.x(), form_.Top() + point.y());
  const TPoint offset = ClientOffset(form_);
  for (TControl* control = &ControlAtPoint(form_, {point.x() - offset.X, point.y() - offset.Y});
       control && control != &form_; control = control->Parent()) {
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (!windowed) continue;
    const LRESULT hit = windowed->Perform(WM_NCHITTEST, 0, at);
    if (hit == HTTRANSPARENT) continue;
    return hit == HTNOWHERE ? HTCLIENT : hit;
  }
  return form_.Perform(WM_NCHITTEST, 0, at);
}

// The windowed control whose client area the mouse is in: the one holding the mouse, else the innermost
// one under the point.
TWinControl* FormWindow::WindowUnder(QPoint point) {
  const TPoint offset = ClientOffset(form_);
  TControl* control = CaptureControl();
  if (!control) control = &ControlAtPoint(form_, {point.x() - offset.X, point.y() - offset.Y});
  for (; control; control = control->Parent())
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) return windowed;
  return &form_;
}

void FormWindow::ScreenChanged() {
  int pixelsPerInch = static_cast<int>(std::lround(screen()->logicalDotsPerInch()));
  if (pixelsPerInch_ != 0 && pixelsPerInch != pixelsPerInch_) {
    TRect suggested = form_.BoundsRect();
    form_.Perform(WM_DPICHANGED, MAKELPARAM(pixelsPerInch, pixelsPerInch), reinterpret_cast<LPARAM>(&suggested));
  }
  pixelsPerInch_ = pixelsPerInch;
}

bool FormWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Leave:
      Guarded([&] {
        MouseLeftForm(form_);
        DispatchMouseLeave(form_);
      });
      return true;
    case QEvent::Close:
      event->ignore();
      Guarded([&] { form_.Close(); });
      return true;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      bool accept = false;
      Guarded([&] { accept = drag->mimeData()->hasUrls() && AcceptsDrop(form_, ToPoint(drag->position().toPoint())); });
      if (accept) drag->acceptProposedAction();
      else drag->ignore();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      std::vector<std::string> files;
      for (const QUrl& url : drop->mimeData()->urls())
        if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
      Guarded([&] {
        if (DispatchDrop(form_, ToPoint(drop->position().toPoint()), files)) drop->acceptProposedAction();
      });
      return true;
    }
    case QEvent::InputMethod: {
      QString commit = static_cast<QInputMethodEvent*>(event)->commitString();
      event->accept();
      Guarded([&] {
        if (commit.isEmpty() || Blocked()) return;
        TWinControl& target = form_.ActiveControl() ? *form_.ActiveControl() : form_;
        if (!DeliverComposition(target, commit.toStdString()))
          for (char32_t character : commit.toStdU32String()) DispatchChar(form_, character);
      });
      return true;
    }
    case QEvent::InputMethodQuery:
      Guarded([&] { AnswerInputMethodQuery(form_, *static_cast<QInputMethodQueryEvent*>(event)); });
      return true;
    default: return QRasterWindow::event(event);
  }
}

void FormWindow::paintEvent(QPaintEvent* event) {
  Guarded([&] { PaintInvalid(); });
  QPainter painter(this);
  for (const QRect& rect : event->region()) painter.drawImage(rect.topLeft(), surface_.image, rect);
  TRect caret;
  if (CaretOnScreen(form_, caret)) {
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(QRect(caret.Left, caret.Top, caret.Width(), caret.Height()), Qt::white);
  }
}

// The desktop moved or resized the window: the form takes its new bounds. The events may come late, so
// the window's bounds now count, not those the event carries.
void FormWindow::resizeEvent(QResizeEvent*) {
  QSize now = size();
  if (following_ || now == QSize(form_.Width(), form_.Height())) return;
  Guarded([&] { form_.SetBounds(form_.Left(), form_.Top(), now.width(), now.height()); });
}

void FormWindow::moveEvent(QMoveEvent*) {
  QPoint position = this->position();
  if (following_ || position == QPoint(form_.Left(), form_.Top())) return;
  Guarded([&] { form_.SetBounds(position.x(), position.y(), form_.Width(), form_.Height()); });
}


void FormWindow::mousePressEvent(QMouseEvent* event) {
  event->accept();
  QPoint point = event->position().toPoint();
  if (PassedBelow(event)) return;
  Guarded([&] {
    if (ClosePopupsBut(this) || Blocked()) {
      swallowRelease_ = true;  // the whole click is used up
      if (Blocked()) BringModalForward();
      return;
    }
    if (TakesFocus() && ActiveForm() != &form_) {
      LRESULT hitHere = CaptureControl() ? HTCLIENT : HitTest(point);
      LRESULT answer = DispatchMouseActivate(form_, ButtonMessage(event->button(), true, false), ToPoint(point), hitHere);
      if (answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT) {
        SetActiveForm(&form_);
        StackOnTop(form_);
      }
      if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) {
        swallowRelease_ = true;
        return;
      }
    }
    bool twice = event->button() == lastPress_.button &&
                 static_cast<qint64>(event->timestamp()) - lastPress_.time <=
                     QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                 (point - lastPress_.point).manhattanLength() <= kDoubleClickDistance;
    lastPress_ = twice ? Press{} : Press{static_cast<qint64>(event->timestamp()), event->button(), point};
    SetKeyboardShiftState(ShiftOf(event->modifiers()));
    LRESULT hit = CaptureControl() ? HTCLIENT : HitTest(point);
    if (hit != HTCLIENT) {
      TPoint screen{form_.Left() + point.x(), form_.Top() + point.y()};
      if (MouseHooksSwallow(WM_NCLBUTTONDOWN, screen, &form_, hit)) return;
      ncPressed_ = hit;
      form_.Perform(WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(form_.Left() + point.x(), form_.Top() + point.y()));
      if (hit == HTCAPTION) startSystemMove();
      else if (Qt::Edges edges = EdgesOf(hit)) startSystemResize(edges);
      return;
    }
    if (UINT msg = ButtonMessage(event->button(), true, twice))
      DispatchMouseButton(form_, msg, ToPoint(point), MouseFlagsOf(event->buttons(), event->modifiers()));
  });
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  QPoint point = event->position().toPoint();
  if (PassedBelow(event)) return;
  Guarded([&] {
    if (std::exchange(swallowRelease_, false) || Blocked()) return;
    SetKeyboardShiftState(ShiftOf(event->modifiers()));
    if (ncPressed_ != HTNOWHERE && ncPressed_ != HTCLIENT) {
      LRESULT pressed = ncPressed_;
      ncPressed_ = HTNOWHERE;
      // A release away from where it was pressed counts for nothing; on the same part the form's
      // default turns a caption button into its system command.
      if (HitTest(point) != pressed) return;
      form_.Perform(WM_NCLBUTTONUP, static_cast<WPARAM>(pressed),
                    MAKELPARAM(form_.Left() + point.x(), form_.Top() + point.y()));
      return;
    }
    if (UINT msg = ButtonMessage(event->button(), false, false))
      DispatchMouseButton(form_, msg, ToPoint(point), MouseFlagsOf(event->buttons(), event->modifiers()));
  });
}

void FormWindow::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  QPoint point = event->position().toPoint();
  if (PassedBelow(event)) return;
  Guarded([&] {
    if (Blocked()) return MouseIsOver(nullptr, false);
    SetKeyboardShiftState(ShiftOf(event->modifiers()));
    LRESULT hit = CaptureControl() ? HTCLIENT : HitTest(point);
    MouseIsOver(hit != HTCLIENT ? &form_ : WindowUnder(point), hit != HTCLIENT);
    if (hit != HTCLIENT) {
      DispatchMouseLeave(form_);
      form_.Perform(WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), MAKELPARAM(form_.Left() + point.x(), form_.Top() + point.y()));
      return;
    }
    DispatchMouseMove(form_, ToPoint(point), MouseFlagsOf(event->buttons(), event->modifiers()));
    setCursor(QCursor(CursorShapeOf(CursorAt(form_, ToPoint(point)))));
  });
}

// Double clicks are told from the presses themselves, so that the second press becomes the double click
// instead of coming with it.
void FormWindow::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

// The desktop gives a click-through window no input; input sent to it all the same (scripted input on
// a platform without a window manager) goes on to the window below the point.
bool FormWindow::ClickThrough(QPointF position, FormWindow*& below, QPointF& local) const {
  below = nullptr;
  if (!(flags() & Qt::WindowTransparentForInput)) return false;
  QPoint screen(form_.Left() + position.toPoint().x(), form_.Top() + position.toPoint().y());
  // The control that holds the mouse gets it, in whichever window it is.
  if (TControl* capture = CaptureControl()) {
    TCustomForm* owner = ParentForm(*capture);
    below = owner && owner != &form_ ? WindowOf(*owner) : nullptr;
    if (!below) return false;
    local = QPointF(screen.x() - owner->Left(), screen.y() - owner->Top());
    return true;
  }
  const auto& stacking = State().stacking;
  auto self = std::find(stacking.begin(), stacking.end(), &form_);
  for (auto it = std::make_reverse_iterator(self); self != stacking.end() && it != stacking.rend(); ++it) {
    FormWindow* window = WindowOf(**it);
    QRect bounds((*it)->Left(), (*it)->Top(), (*it)->Width(), (*it)->Height());
    if (!window || !window->isVisible() || !bounds.contains(screen)) continue;
    below = window;
    local = QPointF(screen.x() - bounds.left(), screen.y() - bounds.top());
    break;
  }
  return true;
}

bool FormWindow::PassedBelow(QMouseEvent* event) {
  FormWindow* below;
  QPointF local;
  if (!ClickThrough(event->position(), below, local)) return false;
  if (below) {
    QMouseEvent copy(event->type(), local, event->globalPosition(), event->button(), event->buttons(),
                     event->modifiers());
    copy.setTimestamp(event->timestamp());
    QCoreApplication::sendEvent(below, &copy);
  }
  return true;
}

bool FormWindow::PassedBelow(QWheelEvent* event) {
  FormWindow* below;
  QPointF local;
  if (!ClickThrough(event->position(), below, local)) return false;
  if (below) {
    QWheelEvent copy(local, event->globalPosition(), event->pixelDelta(), event->angleDelta(), event->buttons(),
                     event->modifiers(), event->phase(), event->inverted());
    QCoreApplication::sendEvent(below, &copy);
  }
  return true;
}

void FormWindow::wheelEvent(QWheelEvent* event) {
  event->accept();
  if (PassedBelow(event)) return;
  Guarded([&] {
    if (Blocked()) return;
    SetKeyboardShiftState(ShiftOf(event->modifiers()));
    DispatchMouseWheel(form_, ToPoint(event->position().toPoint()), event->angleDelta().y(),
                       MouseFlagsOf(event->buttons(), event->modifiers()));
  });
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  event->accept();
  Guarded([&] {
    if (Blocked()) return;
    SetKeyboardShiftState(ShiftOf(event->modifiers()));
    WORD key = VirtualKeyOf(*event);
    if (key && DispatchKey(form_, WM_KEYDOWN, key)) return;
    for (char32_t character : event->text().toStdU32String())
      if (character != 0x7F) DispatchChar(form_, character);
  });
}

void FormWindow::keyReleaseEvent(QKeyEvent* event) {
  event->accept();
  Guarded([&] {
    if (Blocked()) return;
    SetKeyboardShiftState(ShiftOf(event->modifiers()));
    if (WORD key = VirtualKeyOf(*event)) DispatchKey(form_, WM_KEYUP, key);
  });
}

void FormWindow::focusInEvent(QFocusEvent*) {
  Guarded([&] {
    if (Blocked()) return BringModalForward();
    if (TakesFocus() && form_.Showing()) Activate(&form_, false);
  });
}

void FormShowingChanged(TCustomForm& form) {
  PlatformState& state = State();
  FormWindow* window = WindowOf(form);
  // A form placed inside another control is painted as one of its children.
  if (form.Showing() && !form.Parent()) {
    EnsureGuiApplication();
    if (!window) {
      auto made = std::make_unique<FormWindow>(form);
      window = made.get();
      state.windows[&form] = std::move(made);
      state.Watch(form);
    }
    if (window->IsLost()) return;
    window->Follow();
    bool activate = window->TakesFocus() && !state.showWithoutActivation;
    window->setProperty("_q_showWithoutActivating", !activate);
    OfferKeyboard(*window, window->TakesFocus());
    ListOnTaskBar(*window, window->TakesFocus());
    if (!window->isVisible()) StackOnTop(form);
    window->show();
    if (activate) SetActiveForm(&form);
    return;
  }
  if (!window) return;
  if (state.capture && IsWithin(*state.capture, form)) SetCaptureControl(nullptr);
  state.hot.erase(&form);
  if (!window->IsLost()) window->hide();
  if (state.activeForm == &form) SetActiveForm(LastShownForm(&form));
}

void FormChanged(TCustomForm& form) {
  if (FormWindow* window = WindowOf(form); window && !window->IsLost()) window->Follow();
}

void InvalidateWindowRect(TCustomForm& form, const TRect& rect) {
  if (FormWindow* window = WindowOf(form)) window->Invalidate(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
}

void UpdateWindow(TCustomForm& form) {
  if (FormWindow* window = WindowOf(form)) window->PaintInvalid();
}

bool HasWindow(const TCustomForm& form) { return WindowOf(form) != nullptr; }

void ShowFormWithoutActivation(TCustomForm& form) {
  PlatformState& state = State();
  bool previous = std::exchange(state.showWithoutActivation, true);
  try {
    form.Show();
  } catch (...) {
    state.showWithoutActivation = previous;
    throw;
  }
  state.showWithoutActivation = previous;
}

const std::vector<TCustomForm*>& StackingOrder() { return State().stacking; }

namespace {

// The desktop follows our order: each window above the one it is placed on is raised in turn.
void ApplyStacking() {
  static const bool stacks = QGuiApplication::platformName() != "offscreen" && QGuiApplication::platformName() != "minimal";
  if (!stacks) return;
  for (TCustomForm* form : State().stacking)
    if (FormWindow* window = WindowOf(*form); window && window->isVisible()) {
      window->raise();
      // Raised only to keep its place, a window that never takes the keys asks for nobody's attention.
      if (!window->TakesFocus()) AskNoAttention(*window);
    }
}

}  // namespace

void StackOnTop(TCustomForm& form) {
  auto& stacking = State().stacking;
  std::erase(stacking, &form);
  stacking.push_back(&form);
}

void StackBelow(TCustomForm& form, TCustomForm* above) {
  auto& stacking = State().stacking;
  if (&form == above || !WindowOf(form)) return;
  std::erase(stacking, &form);
  auto at = above ? std::find(stacking.begin(), stacking.end(), above) : stacking.begin();
  stacking.insert(at, &form);
  ApplyStacking();
}

void RaiseWindow(TCustomForm& form) {
  if (!WindowOf(form)) return;
  StackOnTop(form);
  ApplyStacking();
}

TCustomForm* ActiveForm() { return State().activeForm; }

namespace {

// Makes the form the active one; `ask` asks the desktop to activate its window too, which it does
// later, so activations the desktop reports are taken as they come without asking again.
void Activate(TCustomForm* form, bool ask) {
  PlatformState& state = State();
  TCustomForm* previous = state.activeForm;
  if (previous == form) return;
  state.activeForm = form;
  if (form) state.Watch(*form);
  // The caption's look follows the activation before the focus moves, as on the desktop.
  if (previous) previous->Perform(WM_NCACTIVATE, 0);
  if (form && state.activeForm == form) form->Perform(WM_NCACTIVATE, 1);
  if (state.activeForm != form) return;
  if (previous) {
    TWinControl* focused = previous->ActiveControl() ? previous->ActiveControl() : previous;
    focused->Perform(WM_KILLFOCUS);
    previous->Perform(WM_ACTIVATE, WA_INACTIVE);
  }
  if (form) {
    form->Perform(WM_ACTIVATE, WA_ACTIVE);
    TWinControl* focused = form->ActiveControl() ? form->ActiveControl() : form;
    focused->Perform(WM_SETFOCUS);
    if (FormWindow* window = WindowOf(*form); ask && window && window->isVisible()) window->requestActivate();
  }
}

}  // namespace

void SetActiveForm(TCustomForm* form) { Activate(form, true); }

TControl* CaptureControl() { return State().capture; }

void SetCaptureControl(TControl* control) {
  PlatformState& state = State();
  TControl* previous = state.capture;
  if (previous == control) return;
  state.capture = control;
  if (control) state.Watch(*control);
  // Platforms without a display have no mouse to grab.
  static const bool canGrab = QGuiApplication::platformName() != "offscreen" && QGuiApplication::platformName() != "minimal";
  auto grab = [](TControl* holder, bool on) {
    if (!holder || !canGrab) return;
    if (TCustomForm* form = ParentForm(*holder))
      if (FormWindow* window = WindowOf(*form)) window->setMouseGrabEnabled(on);
  };
  grab(previous, false);
  grab(control, true);
  if (previous) previous->Perform(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(control));
}

TControl* HotControl(const TCustomForm& form) {
  auto it = State().hot.find(&form);
  return it == State().hot.end() ? nullptr : it->second;
}

void SetHotControl(const TCustomForm& form, TControl* control) {
  PlatformState& state = State();
  if (!control) {
    state.hot.erase(&form);
    return;
  }
  state.hot[&form] = control;
  state.Watch(*control);
}

TShiftState KeyboardShiftState() { return State().keyboard; }

}  // namespace vcl::detail

namespace vcl {

std::int16_t GetKeyState(int virtualKey) {
  TShiftState shift = detail::KeyboardShiftState();
  bool down = (virtualKey == VK_SHIFT && shift.Contains(ssShift)) || (virtualKey == VK_CONTROL && shift.Contains(ssCtrl)) ||
              (virtualKey == VK_MENU && shift.Contains(ssAlt));
  return down ? static_cast<std::int16_t>(0x8000) : 0;
}

}  // namespace vcl

namespace vcl::detail {

void SetKeyboardShiftState(TShiftState shift) { State().keyboard = shift; }

}  // namespace vcl::detail

namespace vcl {

void DragAcceptFiles(TWinControl& control, bool accept) {
  auto& state = detail::State();
  if (accept) {
    state.dropTargets.insert(&control);
    state.Watch(control);
  } else {
    state.dropTargets.erase(&control);
  }
}

bool AcceptsDroppedFiles(const TWinControl& control) { return detail::State().dropTargets.count(&control) > 0; }

UINT DragQueryFileCount(HDROP drop) { return drop ? static_cast<UINT>(drop->Files.size()) : 0; }

std::string DragQueryFile(HDROP drop, UINT index) {
  return drop && index < drop->Files.size() ? drop->Files[index] : std::string();
}

TPoint DragQueryPoint(HDROP drop) { return drop ? drop->Point : TPoint{}; }

}  // namespace vcl
