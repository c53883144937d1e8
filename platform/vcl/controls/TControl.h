#pragma once
// Controls: components with a place inside a parent windowed control, a size and the look and state
// they share with their parent (font, colour, hints). Changes are announced to the control itself as CM_*
// notifications and reach the parent as alignment requests; every message goes through WindowProc to
// WndProc and from there, by number, to the handlers registered for the control's class.
//
// Handlers that hear of a control going away (CM_CONTROLCHANGE, Notification) may only compare its
// address: the parts of its class below TControl are already destroyed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/controls/ControlTypes.h"
#include "platform/vcl/controls/input/Cursors.h"
#include "platform/vcl/classes/Events.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/classes/TComponent.h"
#include "platform/vcl/graphics/TFont.h"
#include "platform/vcl/controls/TMargins.h"
#include "platform/vcl/controls/TSizeConstraints.h"

namespace vcl {

class TWinControl;
class TPopupMenu;
class TBasicAction;
class TControlActionLink;
class TDragObject;
class TDragDockObject;
class TCustomHint;
namespace detail {
class TDragTracker;
}

// Before a control's context menu shows; Handled true shows none. MousePos is in client coordinates,
// (-1, -1) when the keyboard asked.
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
// Drag and drop. Source is the dragged control, or the drag object OnStartDrag gave; X and Y are in the
// client coordinates of the target (Sender, or Target for the end of a drag, which is null when nothing
// took the drop).
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
// The start of a dock drag (DragKind dkDock); its end is a TEndDragEvent whose Target is the dock site
// the control went into, null when it stayed.
using TStartDockEvent = std::function<void(TObject* Sender, TDragDockObject*& DragObject)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
// A press on the control while its form is inactive (WM_MOUSEACTIVATE): the answer says whether the form
// becomes active and whether the press still reaches the control; maDefault leaves it to the parent, and
// from the form to the default, activation. X and Y are in client coordinates.
VCL_ENUM(TMouseActivate, maDefault, maActivate, maActivateAndEat, maNoActivate, maNoActivateAndEat)
using TMouseActivateEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y,
                                               int HitTest, TMouseActivate& MouseActivate)>;

class TControl : public TComponent {
  VCL_CLASS(TControl, TComponent)

  TControl();
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  // Raises EInvalidOperation when the control would become its own ancestor.
  virtual void SetParent(TWinControl* parent);

  // Bounds, relative to the parent's client area.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  // Applies auto size and constraints first; the parent then realigns its controls.
  virtual void SetBounds(int left, int top, int width, int height);
  // Scales position, size and an own font by m/d (a form's resolution change); windowed controls scale
  // their children too.
  virtual void ChangeScale(int m, int d);
  TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
  void SetBoundsRect(const TRect& rect) { SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height()); }
  // The client area in the control's own coordinates; the drawing half may leave out a frame.
  virtual TRect ClientRect() const { return Rect(0, 0, width_, height_); }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  void SetClientWidth(int value) { SetClientSize(value, ClientHeight()); }
  void SetClientHeight(int value) { SetClientSize(ClientWidth(), value); }
  void SetClientSize(int width, int height);
  // The client area's top-left corner on the screen.
  TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint point) const;
  TPoint ScreenToClient(TPoint point) const;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  TAlign Align() const { return align_; }
  // Also resets the anchors to those of the alignment.
  void SetAlign(TAlign align);
  bool AlignWithMargins() const { return alignWithMargins_; }
  void SetAlignWithMargins(bool value);
  TMargins& Margins() { return *margins_; }
  const TMargins& Margins() const { return *margins_; }
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors);
  bool AutoSize() const { return autoSize_; }
  virtual void SetAutoSize(bool value);
  TSizeConstraints& Constraints() { return *constraints_; }
  const TSizeConstraints& Constraints() const { return *constraints_; }

  TFont& Font() { return *font_; }
  const TFont& Font() const { return *font_; }
  void SetFont(const TFont& font) { font_->Assign(font); }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);

  // Caption and Text are the same text, read and written through WM_GETTEXT and WM_SETTEXT.
  std::string Text() const;
  void SetText(std::string_view text);
  std::string Caption() const { return Text(); }
  void SetCaption(std::string_view caption) { SetText(caption); }

  const std::string& Hint() const { return hint_; }
  void SetHint(std::string_view hint) { hint_ = hint; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);
  // The topic the application's help shows for the control; 0 for none.
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int value) { helpContext_ = value; }
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool value);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);

  // Not owned; forgotten when it is freed.
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* menu);
  // The menu WM_CONTEXTMENU shows for this control; a control may answer another than PopupMenu.
  virtual TPopupMenu* GetPopupMenu() { return popupMenu_; }

  // The application's own hint component for the control. Not owned; forgotten when it is freed.
  TCustomHint* CustomHint() const { return customHint_; }
  void SetCustomHint(TCustomHint* hint);

  // The action the control follows (caption, enabled state, hint, visibility) and runs when clicked
  // without an OnClick of its own. Not owned; forgotten when it is freed.
  TBasicAction* Action() const;
  void SetAction(TBasicAction* action);
  TControlActionLink* ActionLink() const { return actionLink_.get(); }
  // Lets the action refresh its state (OnUpdate).
  void InitiateAction();

  // Drag and drop (DragDrop.h). With dmAutomatic a left press starts a drag at once.
  TDragMode DragMode() const { return dragMode_; }
  void SetDragMode(TDragMode value) { dragMode_ = value; }
  // dkDock: the drag moves the control into a dock site (TWinControl::DockSite) and tells OnStartDock
  // and OnEndDock in place of OnStartDrag and OnEndDrag.
  TDragKind DragKind() const { return dragKind_; }
  void SetDragKind(TDragKind value) { dragKind_ = value; }
  // The cursor while a target accepts the drag.
  TCursor DragCursor() const { return dragCursor_; }
  void SetDragCursor(TCursor value) { dragCursor_ = value; }
  // Starts dragging the control; not immediate, only once the mouse moved more than Threshold pixels
  // from where it is now (-1: the desktop's drag distance). Raises EInvalidOperation for a form.
  void BeginDrag(bool immediate, int threshold = -1);
  // Ends this control's drag; with drop, the target that accepts it takes the drop.
  void EndDrag(bool drop);
  bool Dragging() const;
  // A target takes a drop it accepted (OnDragDrop).
  virtual void DragDrop(TObject* source, int x, int y);

  TControlState ControlState() const { return controlState_; }
  void SetControlState(TControlState state) { controlState_ = state; }
  TControlStyle ControlStyle() const { return controlStyle_; }
  void SetControlStyle(TControlStyle style) { controlStyle_ = style; }

  // Sends a message through WindowProc and returns its result.
  LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  // Where Perform delivers; replaceable to watch or change a control's messages (call the previous
  // value for the rest). Initially WndProc.
  std::function<void(TMessage&)> WindowProc;
  virtual void WndProc(TMessage& message);
  // Answers the text messages from the control's own text; other messages get result 0.
  void DefaultHandler(TMessage& message) override;

  // Moves the control to the end (front) or the start (back) of its parent's controls.
  void BringToFront();
  void SendToBack();

  // Asks for the control's area of its form's window to be painted again.
  virtual void Invalidate();
  // Paints what is waiting to be painted in the form's window now; Repaint invalidates first.
  void Update();
  void Repaint();
  virtual void Click();

  // The control that receives all mouse messages, wherever the mouse is, until it lets go.
  bool MouseCapture() const;
  void SetMouseCapture(bool capture);

  // Recomputes the size from the content when AutoSize is on (and applies the constraints).
  void AdjustSize();
  // The size the content needs, for AutoSize: true when width or height were changed. The sides the
  // control's alignment stretches keep the size the alignment gives them.
  virtual bool CanAutoSize(int& width, int& height);

  void SetName(std::string_view name) override;
  void BeginLoading() override;
  void EndReading() override;
  void Loaded() override;

  TNotifyEvent OnClick;
  TNotifyEvent OnResize;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TMouseWheelEvent OnMouseWheel;
  // Per whole notch (120) of the wheel that OnMouseWheel left unhandled: up for a positive delta.
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TContextPopupEvent OnContextPopup;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TStartDragEvent OnStartDrag;
  TEndDragEvent OnEndDrag;
  TStartDockEvent OnStartDock;
  TEndDragEvent OnEndDock;
  TMouseActivateEvent OnMouseActivate;

 protected:
  // A drag over the control: Accept comes in true when OnDragOver is assigned, false otherwise.
  virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
  virtual void DoStartDrag(TDragObject*& dragObject);
  virtual void DoEndDrag(TObject* target, int x, int y);
  virtual void DoStartDock(TDragDockObject*& dragObject);
  virtual void DoEndDock(TObject* target, int x, int y);
  void Notification(TComponent* component, TOperation operation) override;
  virtual void DoContextPopup(TPoint mousePos, bool& handled);
  // The link SetAction makes; controls with more to follow (checked state, images) make their own.
  virtual std::unique_ptr<TControlActionLink> CreateActionLink();
  // The action changed; with checkDefaults (while loading) only properties still at their defaults follow.
  virtual void ActionChange(TObject* sender, bool checkDefaults);
  // WM_CONTEXTMENU (lParam the screen point, (-1, -1) from the keyboard): OnContextPopup, then the popup
  // menu; a control that shows none passes the message to its parent.
  void WMContextMenu(TMessage& message);
  virtual void Resize();
  // Mouse messages (client coordinates) become these calls, which raise the events.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void DblClick();
  // True when the wheel was handled; otherwise the parent gets the message. OnMouseWheel first; unhandled,
  // the deltas add up and each whole notch goes to DoMouseWheelUp or DoMouseWheelDown.
  virtual bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos);
  virtual bool DoMouseWheelDown(TShiftState shift, TPoint mousePos);
  virtual bool DoMouseWheelUp(TShiftState shift, TPoint mousePos);
  void WMMouseButton(TMessage& message);
  void WMMouseMove(TMessage& message);
  void WMMouseWheel(TMessage& message);
  // WM_MOUSEACTIVATE: OnMouseActivate, then the parent while the answer is maDefault.
  virtual TMouseActivate MouseActivate(TMouseButton button, TShiftState shift, int x, int y, int hitTest);
  void WMMouseActivate(TMessage& message);
  void CMMouseEnter(TMessage& message);
  void CMMouseLeave(TMessage& message);
  // Colour, font, text, enabled state or visibility changed: the control is painted again.
  void CMAppearanceChanged(TMessage& message);
  // Asks the parent to align its controls again after this one changed.
  void RequestAlign();
  // Remembers the bounds and the parent's client size that the anchors keep distances from.
  void UpdateAnchorRules();

  void CMParentFontChanged(TMessage& message);
  void CMParentColorChanged(TMessage& message);
  void CMParentShowHintChanged(TMessage& message);

 private:
  friend class TWinControl;
  friend class detail::TDragTracker;

  void FontChanged();
  void SetParentFlag(bool& flag, bool value, UINT notification);
  // Where the anchors put the control in a parent client area of that size.
  void AnchorPosition(TSize parentSize);
  // Sets the bounds for the parent's alignment, which leaves the anchor rules as they are.
  void MoveByLayout(int left, int top, int width, int height);

  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  TAlign align_ = alNone;
  bool alignWithMargins_ = false;
  std::unique_ptr<TMargins> margins_;
  TAnchors anchors_{akLeft, akTop};
  bool autoSize_ = false;
  std::unique_ptr<TSizeConstraints> constraints_;
  std::unique_ptr<TFont> font_;
  bool parentFont_ = true;
  TColor color_ = clWindow;
  bool parentColor_ = true;
  std::string text_;
  std::string hint_;
  int helpContext_ = 0;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TCursor cursor_ = crDefault;
  int wheelAccumulator_ = 0;
  TPopupMenu* popupMenu_ = nullptr;
  TCustomHint* customHint_ = nullptr;
  TDragMode dragMode_ = dmManual;
  TDragKind dragKind_ = dkDrag;
  TCursor dragCursor_ = crDrag;
  std::unique_ptr<TControlActionLink> actionLink_;
  TControlState controlState_;
  TControlStyle controlStyle_{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  // Anchor rules: the bounds and parent client size last recorded; a zero size means none recorded.
  TRect anchorBounds_;
  TSize anchorParentSize_;
  bool anchorMove_ = false;
};

// The control on the program's topmost form window at the screen point (disabled ones too with
// allowDisabled); null where no form window is.
TControl* FindDragTarget(TPoint screenPos, bool allowDisabled);

// Delivers the message to the control through the main thread's queue, after what is queued already;
// dropped if the control is destroyed first. Any thread may post.
void PostMessage(TControl& control, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
inline LRESULT SendMessage(TControl& control, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
  return control.Perform(msg, wParam, lParam);
}

}  // namespace vcl
