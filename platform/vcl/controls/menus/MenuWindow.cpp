/*
 * Shows a popup menu and its sub-menus as desktop windows and runs a nested event loop until an
 * item is chosen or the menu is dismissed. TrackPopupMenu makes a tracker, whose Run opens the
 * first window, hooks the mouse, grabs the keyboard and waits. The windows measure, paint and
 * scroll themselves and report mouse moves and releases to the tracker, which opens and closes the
 * levels. These form a stack: windows_[0] is outermost, and each later window shows the sub-menu
 * of an item in the one before. The caller gets the chosen item or null; nothing here runs it.
 */
#include "platform/vcl/controls/menus/MenuWindow.h"

#include <algorithm>
#include <cwctype>
#include <vector>

#include "platform/app/EventLoop.h"
#include "platform/app/Timer.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/desktop/ShortCuts.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/desktop/SystemParameters.h"
#include "platform/vcl/desktop/WindowsHooks.h"
#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/forms/FormInput.h"
#include "platform/vcl/forms/ModalState.h"
#include "platform/vcl/forms/MonitorInfo.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TCustomImageList.h"

namespace vcl {

namespace {

// Sizes are given for 96 pixels per inch: 8 stays 8 there and becomes 12 at 144.
int Scaled(int pixels) { return MulDiv(pixels, Screen().PixelsPerInch(), 96); }
// A raised edge and a pixel of menu colour around the items.
int MenuFrame() { return Scaled(3); }

bool Shows(const TMenuItem& item) { return item.Visible(); }
// Keyboard steps, hovering, releases and letters all apply this test, so each of them passes over
// separators and disabled items.
bool Selectable(const TMenuItem& item) { return item.Visible() && item.Enabled() && !item.IsLine(); }

// The character the caption underlines, upper-cased; 0 for none.
char32_t AccelOf(std::string_view caption) {
  // Stops one short of the end, as an ampersand in last place has no character to underline.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    // A doubled ampersand stands for the sign itself, so both are skipped: "A&&B&c" gives 'C', not
    // '&'.
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char32_t>(std::towupper(static_cast<unsigned char>(caption[i + 1])));
  }
  return 0;
}

bool IsButtonDown(WPARAM msg) {
  return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_LBUTTONDBLCLK ||
         msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

UINT ReleaseOf(WPARAM press) {
  // A double click's second press ends in the same release message as a single press.
  switch (press) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: return WM_RBUTTONUP;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: return WM_MBUTTONUP;
    default: return WM_LBUTTONUP;
  }
}

// The press that closed a menu from outside is swallowed, and so is its release: a right click that
// closes one context menu must not open the next.
HHOOK releaseHook = nullptr;

void SwallowRelease(UINT release) {
  // One release is awaited at a time; an earlier one that never came is given up.
  if (releaseHook) UnhookWindowsHookEx(releaseHook);
  releaseHook = SetWindowsHookEx(
      WH_MOUSE,
      [release](int code, WPARAM msg, LPARAM info) -> LRESULT {
        // Everything else passes on, and the hook stays until its release arrives. It then removes
        // itself, and the exchange leaves null so that the next SwallowRelease does not unhook it
        // again.
        if (code != HC_ACTION || msg != release) return CallNextHookEx(releaseHook, code, msg, info);
        UnhookWindowsHookEx(std::exchange(releaseHook, nullptr));
        return 1;
      },
      nullptr, 0);
}

}  // namespace

namespace detail {

// The modal interaction of one menu: its windows (outermost first) and what was chosen.
class TMenuTracker final : public TKeyboardGrab {
 public:
  explicit TMenuTracker(TPopupMenu& menu) : menu_(menu) {
    subMenuTimer_.SetOneShot(true);
    subMenuTimer_.SetInterval(kMenuShowDelay);
    subMenuTimer_.SetOnTimer([this] {
      // OpenSubMenu indexes windows_ unchecked, so the level is compared with the open windows
      // here.
      if (pendingLevel_ >= 0 && static_cast<std::size_t>(pendingLevel_) < windows_.size())
        OpenSubMenu(pendingLevel_, false);
    });
    scrollTimer_.SetInterval(kMenuScrollInterval);
  }
  ~TMenuTracker() { CloseFrom(0); }

  TMenuItem* Run(TPoint at);
  TPopupMenu& Menu() const { return menu_; }

  TMenuWindow* Innermost() const { return windows_.empty() ? nullptr : windows_.back().get(); }
  // Chosen, dismissed, or the keyboard or the activation went elsewhere: the windows close when the loop
  // looks again.
  bool Closing() const {
    // The activation counts only if the program was active when the menu opened; otherwise the
    // menu would close at once. A change of the active form closes it in either case.
    return done_ || (wasActive_ && !Application().Active()) || ActiveForm() != keyboardForm_;
  }
  void Hover(TMenuWindow& window, int index);
  // The mouse rests on a scrolling level's arrow (-1 up, 1 down) or left them (0).
  void HoverArrow(TMenuWindow& window, int direction);
  void Release(TMenuWindow& window, int index);

  bool GrabbedKey(UINT msg, WORD key) override;
  void GrabbedChar(char32_t character) override;

 private:
  int LevelOf(const TMenuWindow& window) const;
  bool InMenu(const TControl* control) const;
  void Open(TMenuItem& items, TPoint at, int flipLeftOf);
  void OpenSubMenu(int level, bool selectFirst);
  void CloseFrom(std::size_t level);
  // After the menu delay, the level's selected item shows its sub-menu (or none).
  void OpenSubMenuLater(int level);
  void CancelPendingSubMenu() { subMenuTimer_.SetEnabled(false); }
  // The levels above `level` select the items whose sub-menus show.
  void SelectParentItems(int level);
  void Activate(int level, int index);
  void Choose(TMenuItem& item) {
    // Only a note is made here. The windows are destroyed in Run once the loop has ended, not
    // while the mouse handler of one of them is still on the stack.
    chosen_ = &item;
    done_ = true;
  }
  void Dismiss() { done_ = true; }
  // The next selectable index from `from` in steps of `step`, wrapping; -1 when none.
  static int Step(const TMenuItem& items, int from, int step);

  TPopupMenu& menu_;
  // Held by pointer, so a reference to one window stays good while deeper ones are added or
  // removed.
  std::vector<std::unique_ptr<TMenuWindow>> windows_;
  TMenuItem* chosen_ = nullptr;
  bool done_ = false;
  TCustomForm* keyboardForm_ = nullptr;
  bool wasActive_ = false;
  app::Timer subMenuTimer_;
  // The level whose selected item the timer will open. It keeps its value after a cancel, so the
  // timer alone tells whether something is awaited.
  int pendingLevel_ = -1;
  app::Timer scrollTimer_;
};

namespace {
// Points at a local of TrackPopupMenu while a menu runs and is null otherwise, which also keeps a
// second menu from starting.
TMenuTracker* tracking = nullptr;
}

// Null as soon as the menu is closing, even though its windows last until the loop looks again.
TMenuWindow* ShownMenuWindow() { return tracking && !tracking->Closing() ? tracking->Innermost() : nullptr; }

int TMenuTracker::LevelOf(const TMenuWindow& window) const {
  for (std::size_t i = 0; i < windows_.size(); ++i)
    if (windows_[i].get() == &window) return static_cast<int>(i);
  return -1;
}

bool TMenuTracker::InMenu(const TControl* control) const {
  // Climbs from the control to its parents, so a child of a menu window counts as inside. Null,
  // the mouse over no control, is outside.
  for (const auto& window : windows_)
    for (const TControl* c = control; c; c = c->Parent())
      if (c == window.get()) return true;
  return false;
}

TMenuItem* TMenuTracker::Run(TPoint at) {
  // A control still holding the mouse would otherwise keep getting the moves meant for the menu.
  ReleaseCapture();
  keyboardForm_ = ActiveForm();
  wasActive_ = Application().Active();
  // The first window has no parent menu to flip around, so it flips around the point itself.
  Open(menu_.Items(), at, at.X);
  HHOOK hook = nullptr;
  hook = SetWindowsHookEx(
      WH_MOUSE,
      [this, &hook](int code, WPARAM msg, LPARAM param) -> LRESULT {
        const auto& info = *reinterpret_cast<const MOUSEHOOKSTRUCT*>(param);
        // Only messages for controls outside the menu are held back; those inside go on to the
        // menu windows as usual.
        if (code == HC_ACTION && !InMenu(info.hwnd)) {
          // The other windows do not see the mouse while the menu tracks.
          if (msg == WM_MOUSEMOVE) return 1;
          if (IsButtonDown(msg)) {
            Dismiss();
            SwallowRelease(ReleaseOf(msg));
            return 1;
          }
        }
        return CallNextHookEx(hook, code, msg, param);
      },
      nullptr, 0);
  SetKeyboardGrab(this);
  // The destructor runs also when the loop throws. The hook refers to this tracker and to a local
  // variable, and the grab to the tracker, so neither may outlast this call.
  struct Restore {
    HHOOK hook;
    ~Restore() {
      SetKeyboardGrab(nullptr);
      UnhookWindowsHookEx(hook);
    }
  } restore{hook};
  app::EventLoop::RunUntil([&] { return Closing(); });
  // The windows are gone before the caller acts on the choice. The chosen item belongs to the menu
  // and outlives them.
  CloseFrom(0);
  return chosen_;
}

void TMenuTracker::Open(TMenuItem& items, TPoint at, int flipLeftOf) {
  auto window = std::make_unique<TMenuWindow>(items, *this);
  // The size has to be known before a place can be chosen.
  window->Measure();
  MONITORINFO monitor;
  GetMonitorInfoAt(at, monitor);
  const TRect& work = monitor.rcWork;
  // Comes before width and height are read, as it shortens the window and makes it scroll.
  if (window->Height() > work.Height()) window->LimitHeight(work.Height());
  const int width = window->Width(), height = window->Height();
  // Where it does not fit, it opens the other way: left of the point (or of the parent menu), above it.
  if (at.X + width > work.Right) at.X = flipLeftOf - width;
  // Downwards the window slides up just enough: with a work area ending at 1040, a height of 300
  // and Y at 900, it opens at 740.
  if (at.Y + height > work.Bottom) at.Y = std::max(work.Top, work.Bottom - height);
  // Flipping can pass the left edge: 150 less a width of 200 gives -50, which becomes 0 in a work
  // area starting there.
  at.X = std::max(at.X, work.Left);
  SetDesktopWindow(*window, true);
  SetWindowPos(*window, HWND_TOPMOST, at.X, at.Y, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  windows_.push_back(std::move(window));
}

void TMenuTracker::CloseFrom(std::size_t level) {
  // A sub-menu awaited for a level that closes has no parent any more; one awaited for a level
  // that stays is kept.
  if (pendingLevel_ >= static_cast<int>(level)) CancelPendingSubMenu();
  if (windows_.size() > level) scrollTimer_.SetEnabled(false);
  // Innermost first, so that no sub-menu is left showing without its parent. Level 0 closes the
  // whole menu.
  while (windows_.size() > level) {
    TMenuWindow& window = *windows_.back();
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    windows_.pop_back();
  }
}

void TMenuTracker::OpenSubMenu(int level, bool selectFirst) {
  CancelPendingSubMenu();
  TMenuWindow& window = *windows_[static_cast<std::size_t>(level)];
  const int index = window.Selected();
  // Closes only what is deeper than this level, so window stays valid. One sub-menu per level can
  // show, so the old one goes first.
  CloseFrom(static_cast<std::size_t>(level) + 1);
  // For an item without a sub-menu the call ends here, having done no more than close the deeper
  // levels.
  if (index < 0 || window.Items().Items(index).Count() == 0) return;
  const TRect item = window.ItemRect(index);
  // Both upper corners are needed: the sub-menu starts at the right one and, where that does not
  // fit, ends at the left one.
  const TPoint topRight = window.ClientToScreen({item.Right, item.Top});
  const TPoint topLeft = window.ClientToScreen({item.Left, item.Top});
  // The sub-menu's first item lines up with its parent item.
  Open(window.Items().Items(index), {topRight.X, topRight.Y - MenuFrame()}, topLeft.X);
  if (selectFirst) Innermost()->SetSelected(Step(Innermost()->Items(), -1, 1));
}

int TMenuTracker::Step(const TMenuItem& items, int from, int step) {
  const int count = items.Count();
  // Runs up to count, so the starting item is tried last and a lone selectable item finds itself.
  // An empty menu never reaches the division.
  for (int i = 1; i <= count; ++i) {
    // The second modulo lifts negative results: of 5 items, from 0 by -1 gives -1, then 4. From -1
    // by 1 gives 0, so these two starts mean last and first.
    const int index = ((from + step * i) % count + count) % count;
    if (Selectable(items.Items(index))) return index;
  }
  return -1;
}

void TMenuTracker::Activate(int level, int index) {
  TMenuWindow& window = *windows_[static_cast<std::size_t>(level)];
  TMenuItem& item = window.Items().Items(index);
  // OpenSubMenu works on the window's selection, so the item has to be selected before it.
  window.SetSelected(index);
  if (item.Count() > 0)
    OpenSubMenu(level, true);
  else
    Choose(item);
}

void TMenuTracker::OpenSubMenuLater(int level) {
  pendingLevel_ = level;
  // Switching off and on starts the delay anew, so a mouse that keeps crossing items opens nothing
  // until it rests.
  subMenuTimer_.SetEnabled(false);
  subMenuTimer_.SetEnabled(true);
}

void TMenuTracker::SelectParentItems(int level) {
  for (int parent = level - 1; parent >= 0; --parent) {
    TMenuWindow& window = *windows_[static_cast<std::size_t>(parent)];
    // The parent item is found by identity: it is the very TMenuItem whose children the next
    // window shows.
    const TMenuItem* shown = &windows_[static_cast<std::size_t>(parent) + 1]->Items();
    for (int i = 0; i < window.Items().Count(); ++i)
      if (&window.Items().Items(i) == shown) window.SetSelected(i);
  }
}

void TMenuTracker::Hover(TMenuWindow& window, int index) {
  const int level = LevelOf(window);
  // A window no longer on the stack has no level, and its late mouse message is dropped.
  if (level < 0) return;
  scrollTimer_.SetEnabled(false);
  // Reaching a sub-menu keeps it, whatever items of its parents the mouse crossed on the way.
  SelectParentItems(level);
  // A change still awaited further out would close this window. With level 0 pending and the mouse
  // arriving in level 1 before the delay ends, it is called off.
  if (pendingLevel_ < level) CancelPendingSubMenu();
  const bool selectable = index >= 0 && Selectable(window.Items().Items(index));
  // True when a window lies deeper than this one, that is, when one of its items shows a sub-menu.
  const bool ownsOpenSubMenu = static_cast<std::size_t>(level) + 1 < windows_.size();
  if (!selectable) {
    // Resting on a separator keeps an open sub-menu and its parent item.
    if (!ownsOpenSubMenu) window.SetSelected(-1);
    return;
  }
  if (window.Selected() == index) {
    // Back on the item whose sub-menu shows: nothing is to change any more.
    if (ownsOpenSubMenu && &windows_[static_cast<std::size_t>(level) + 1]->Items() == &window.Items().Items(index))
      CancelPendingSubMenu();
    return;
  }
  window.SetSelected(index);
  // With a sub-menu open even a plain item starts the delay, since the open one has to close;
  // without one there is nothing to wait for.
  if (ownsOpenSubMenu || window.Items().Items(index).Count() > 0)
    OpenSubMenuLater(level);
  else
    CancelPendingSubMenu();
}

void TMenuTracker::HoverArrow(TMenuWindow& window, int direction) {
  if (direction == 0) {
    scrollTimer_.SetEnabled(false);
    return;
  }
  // Each move over the arrow comes here again. Restarting the timer then would put off the next
  // step for as long as the mouse moves.
  if (scrollTimer_.Enabled()) return;
  TMenuWindow* target = &window;
  scrollTimer_.SetOnTimer([this, target, direction] {
    if (LevelOf(*target) >= 0) target->ScrollBy(direction);
  });
  scrollTimer_.SetEnabled(true);
}

void TMenuTracker::Release(TMenuWindow& window, int index) {
  const int level = LevelOf(window);
  // A release on a separator, a disabled item, the frame or an arrow chooses nothing and leaves
  // the menu open.
  if (level < 0 || index < 0 || !Selectable(window.Items().Items(index))) return;
  Activate(level, index);
}

bool TMenuTracker::GrabbedKey(UINT msg, WORD key) {
  // Key releases are taken without effect, the one of the key that opened the menu included.
  if (msg != WM_KEYDOWN && msg != WM_SYSKEYDOWN) return true;
  if (windows_.empty()) return true;
  // The keyboard leads now: a sub-menu the mouse asked for does not open behind its back.
  CancelPendingSubMenu();
  // The keys work on the innermost window only.
  const int level = static_cast<int>(windows_.size()) - 1;
  TMenuWindow& window = *windows_.back();
  const TMenuItem& items = window.Items();
  switch (key) {
    case VK_DOWN: window.SetSelected(Step(items, window.Selected() < 0 ? -1 : window.Selected(), 1)); return true;
    // Without a selection Up starts from 0 and so wraps to the last item, as Down starts from -1
    // and reaches the first.
    case VK_UP: window.SetSelected(Step(items, window.Selected() < 0 ? 0 : window.Selected(), -1)); return true;
    case VK_HOME: window.SetSelected(Step(items, -1, 1)); return true;
    case VK_END: window.SetSelected(Step(items, 0, -1)); return true;
    case VK_RETURN:
      if (window.Selected() >= 0) Activate(level, window.Selected());
      return true;
    case VK_RIGHT:
      // On an item without a sub-menu this changes nothing, as the innermost window has no deeper
      // level to close.
      if (window.Selected() >= 0) OpenSubMenu(level, true);
      return true;
    case VK_LEFT:
      // Closes just the innermost level; the outermost stays open, and only Escape dismisses it
      // from there.
      if (level > 0) CloseFrom(static_cast<std::size_t>(level));
      return true;
    case VK_ESCAPE:
      if (level > 0)
        CloseFrom(static_cast<std::size_t>(level));
      else
        Dismiss();
      return true;
    case VK_MENU:
    case VK_F10: Dismiss(); return true;
    default: return false;  // its character may choose an item
  }
}

void TMenuTracker::GrabbedChar(char32_t character) {
  // Control characters, such as those of Return and Escape, were dealt with as keys.
  if (windows_.empty() || character < 0x20) return;
  const int level = static_cast<int>(windows_.size()) - 1;
  TMenuWindow& window = *windows_.back();
  const TMenuItem& items = window.Items();
  // Compared in upper case, as AccelOf gives the letter.
  const char32_t wanted = static_cast<char32_t>(std::towupper(static_cast<wint_t>(character)));
  std::vector<int> matches;
  for (int i = 0; i < items.Count(); ++i)
    if (Selectable(items.Items(i)) && AccelOf(items.Items(i).Caption()) == wanted) matches.push_back(i);
  if (matches.empty()) return;
  if (matches.size() == 1) {
    Activate(level, matches.front());
    return;
  }
  // Several items share the letter: each press selects the next of them.
  auto next = std::upper_bound(matches.begin(), matches.end(), window.Selected());
  // With matches 1, 4 and 6, a selection of 4 moves to 6, 6 wraps to 1, and no selection (-1)
  // gives 1. None is activated; Return does that.
  window.SetSelected(next == matches.end() ? matches.front() : *next);
}

}  // namespace detail

VCL_DEFINE_CLASS(TMenuWindow) {}

TMenuWindow::TMenuWindow(TMenuItem& items, detail::TMenuTracker& tracker) : items_(items), tracker_(tracker) {
  // Stays hidden until the tracker has measured and placed it.
  SetVisible(false);
  SetParentFont(false);
  Font().Assign(Screen().MenuFont());
  Font().SetColor(clMenuText);
  SetColor(clMenu);
  // Its own clicks must not capture the mouse: the release chooses where it happens.
  TControlStyle style = ControlStyle();
  style.Exclude(csCaptureMouse);
  SetControlStyle(style);
}

TMenuWindow::~TMenuWindow() {
  // Takes back the registration made in TMenuTracker::Open.
  if (IsDesktopWindow(*this)) SetDesktopWindow(*this, false);
}

void TMenuWindow::Measure() {
  TCanvas& canvas = Canvas();
  canvas.Font().Assign(Font());
  frame_ = MenuFrame();
  const int check = GetSystemMetrics(SM_CXMENUCHECK);
  // The items' images share the check mark's column, which widens for them.
  const TCustomImageList* images = tracker_.Menu().Images();
  // At 96 pixels per inch a 13 pixel check mark and 16 pixel images give max(13, 18) + 6 = 24.
  gutter_ = std::max(check, images ? images->Width() + Scaled(2) : 0) + Scaled(6);
  arrowWidth_ = check;
  textWidth_ = shortCutWidth_ = 0;
  const int itemHeight = std::max({canvas.TextHeight("Wg") + Scaled(4), GetSystemMetrics(SM_CYMENUCHECK) + Scaled(2),
                                   images ? images->Height() + Scaled(4) : 0});
  const int lineHeight = Scaled(8);
  tops_.assign(static_cast<std::size_t>(items_.Count()), 0);
  heights_.assign(static_cast<std::size_t>(items_.Count()), 0);
  int y = frame_;
  for (int i = 0; i < items_.Count(); ++i) {
    const TMenuItem& item = items_.Items(i);
    // A hidden item gets a top as well, so the indexes match those of the menu, but its height
    // stays 0, the mark by which it is skipped later.
    tops_[static_cast<std::size_t>(i)] = y;
    if (!Shows(item)) continue;
    const int height = item.IsLine() ? lineHeight : itemHeight;
    heights_[static_cast<std::size_t>(i)] = height;
    y += height;
    if (item.IsLine()) continue;
    TRect text = Rect(0, 0, 0, 0);
    canvas.DrawText(item.Caption(), text, DT_SINGLELINE | DT_CALCRECT);
    textWidth_ = std::max(textWidth_, text.Width());
    if (item.ShortCut()) shortCutWidth_ = std::max(shortCutWidth_, canvas.TextWidth(ShortCutToText(item.ShortCut())));
  }
  // With a frame of 3 and items of 19, an item, a line of 8 and an item have their tops at 3, 22
  // and 30; y ends at 49, the content is 46 and the window 52 high.
  contentHeight_ = y - frame_;
  arrowBand_ = scroll_ = 0;
  const int shortCutColumn = shortCutWidth_ > 0 ? Scaled(16) + shortCutWidth_ : 0;
  // Frame, check column, captions, shortcuts with their gap, and the sub-menu arrow, from left to
  // right. The shortcut column takes no room when no item has one.
  SetBounds(Left(), Top(), 2 * frame_ + gutter_ + textWidth_ + shortCutColumn + arrowWidth_ + Scaled(4),
            std::max(y, frame_ + Scaled(4)) + frame_);
}

void TMenuWindow::LimitHeight(int height) {
  arrowBand_ = Scaled(16);
  // However low the limit, both arrows and a sliver of the view between them remain.
  SetBounds(Left(), Top(), Width(), std::max(height, 2 * (frame_ + arrowBand_) + Scaled(4)));
  // The same position goes through SetScroll again to be clamped to the new view.
  SetScroll(scroll_);
}

TRect TMenuWindow::ViewRect() const {
  // Without scrolling arrowBand_ is 0 and the view is everything inside the frame.
  return Rect(frame_, frame_ + arrowBand_, Width() - frame_, Height() - frame_ - arrowBand_);
}

TRect TMenuWindow::UpArrowRect() const {
  return Scrolls() ? Rect(frame_, frame_, Width() - frame_, frame_ + arrowBand_) : TRect{};
}

TRect TMenuWindow::DownArrowRect() const {
  return Scrolls() ? Rect(frame_, Height() - frame_ - arrowBand_, Width() - frame_, Height() - frame_) : TRect{};
}

// Content of 500 in a view of 300 can move by 200, which brings the last item to the view's
// bottom.
int TMenuWindow::MaxScroll() const { return Scrolls() ? std::max(0, contentHeight_ - ViewRect().Height()) : 0; }

void TMenuWindow::SetScroll(int pixels) {
  // Callers may ask for a position beyond either end; it stops there, and an unchanged one
  // repaints nothing.
  pixels = std::clamp(pixels, 0, MaxScroll());
  if (pixels == scroll_) return;
  scroll_ = pixels;
  Invalidate();
}

void TMenuWindow::ScrollBy(int items) {
  if (!Scrolls() || items == 0) return;
  // Steps go from item top to item top, from the item at the top of the view.
  std::vector<int> starts;
  for (std::size_t i = 0; i < heights_.size(); ++i)
    if (heights_[i] > 0) starts.push_back(tops_[i] - frame_);
  // Finds the last item starting at or above the scroll position. With starts 0, 20 and 40 and a
  // scroll of 30, first is 1.
  auto at = std::upper_bound(starts.begin(), starts.end(), scroll_);
  int first = static_cast<int>(at - starts.begin()) - 1;
  // One step up from there should reach the start of the partly hidden item: first becomes 2, less
  // 1 is 1, so the scroll goes to 20. A step down goes from 1 to 2, to 40.
  if (items < 0 && first >= 0 && starts[static_cast<std::size_t>(first)] < scroll_) ++first;  // a part shows
  const int target = std::clamp(first + items, 0, static_cast<int>(starts.size()) - 1);
  SetScroll(starts.empty() ? 0 : starts[static_cast<std::size_t>(target)]);
}

void TMenuWindow::ScrollIntoView(int index) {
  const TRect item = ItemRect(index);
  // An empty rectangle stands for no item, so clearing the selection with -1 does not scroll.
  if (!Scrolls() || item.IsEmpty()) return;
  // Moves by the missing part only: a view ending at 319 and an item ending at 329 scroll by 10.
  const TRect view = ViewRect();
  if (item.Top < view.Top)
    SetScroll(scroll_ - (view.Top - item.Top));
  else if (item.Bottom > view.Bottom)
    SetScroll(scroll_ + (item.Bottom - view.Bottom));
}

TRect TMenuWindow::ItemRect(int index) const {
  if (index < 0 || index >= static_cast<int>(heights_.size()) || heights_[static_cast<std::size_t>(index)] == 0)
    return {};
  // From content to window coordinates: a top of 43 with a band of 16 and a scroll of 40 lies at
  // 19. The result may lie outside the view, so painting clips and ItemAt tests the view.
  const int top = tops_[static_cast<std::size_t>(index)] + arrowBand_ - scroll_;
  return Rect(frame_, top, Width() - frame_, top + heights_[static_cast<std::size_t>(index)]);
}

int TMenuWindow::ItemAt(TPoint clientPoint) const {
  // Items scrolled out of view still have rectangles, some of them beneath the arrows, and must
  // not be hit there.
  if (!ViewRect().Contains(clientPoint)) return -1;
  for (int i = 0; i < static_cast<int>(heights_.size()); ++i)
    if (ItemRect(i).Contains(clientPoint)) return i;
  return -1;
}

void TMenuWindow::SetSelected(int index) {
  if (index == selected_) return;
  selected_ = index;
  // Keeps an item reached by keyboard in sight when the menu scrolls.
  ScrollIntoView(index);
  Invalidate();
}

void TMenuWindow::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(clMenu);
  canvas.FillRect(ClientRect());
  // A raised edge, as thick as the resolution asks.
  TRect edge = ClientRect();
  // Each pass shrinks edge by the ring it drew, so the next ring lies inside it; the inner edge
  // goes on where the outer one stopped.
  const int rings = Scaled(1);
  for (int i = 0; i < rings; ++i) DrawEdge(canvas.Handle(), edge, BDR_RAISEDOUTER, BF_RECT | BF_ADJUST);
  for (int i = 0; i < rings; ++i) DrawEdge(canvas.Handle(), edge, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  // The clip keeps partly scrolled items off the frame and the arrow bands. It is lifted again
  // before the arrows are drawn, as they lie outside the view.
  const int saved = canvas.SaveDC();
  canvas.IntersectClipRect(ViewRect());
  for (int i = 0; i < items_.Count(); ++i) PaintItem(i);
  canvas.RestoreDC(saved);
  if (!Scrolls()) return;
  // An arrow that can scroll no further is greyed.
  auto arrow = [&](TRect rect, unsigned glyph, bool can) {
    canvas.Font().SetColor(can ? clMenuText : clGrayText);
    DrawFrameControl(canvas.Handle(), rect, DFC_MENU, glyph);
  };
  arrow(UpArrowRect(), DFCS_MENUARROWUP, scroll_ > 0);
  arrow(DownArrowRect(), DFCS_MENUARROWDOWN, scroll_ < MaxScroll());
}

void TMenuWindow::PaintItem(int index) {
  const TRect rect = ItemRect(index);
  if (rect.IsEmpty()) return;
  TCanvas& canvas = Canvas();
  const TMenuItem& item = items_.Items(index);
  if (item.IsLine()) {
    const int thickness = Scaled(1);
    // The two halves of the groove meet at the item's middle: between 22 and 30 with a thickness
    // of 1, the dark line is at 25 and the light one at 26.
    const int y = (rect.Top + rect.Bottom) / 2 - thickness;
    TRect line = Rect(rect.Left + Scaled(1), y, rect.Right - Scaled(1), y + 2 * thickness);
    for (int i = 0; i < thickness; ++i) DrawEdge(canvas.Handle(), line, BDR_SUNKENOUTER, BF_TOP | BF_ADJUST);
    for (int i = 0; i < thickness; ++i) DrawEdge(canvas.Handle(), line, BDR_RAISEDINNER, BF_TOP | BF_ADJUST);
    return;
  }
  const bool selected = index == selected_;
  TCustomImageList* images = tracker_.Menu().Images();
  const bool image = images && item.ImageIndex() >= 0 && item.ImageIndex() < images->Count();
  if (selected) {
    canvas.Brush().SetColor(clHighlight);
    canvas.FillRect(rect);
  }
  canvas.Font().Assign(Font());
  // Text must not fill its background, or it would cut into the selection's colour.
  canvas.Brush().SetStyle(bsClear);
  const TRect checkCell = Rect(rect.Left, rect.Top, rect.Left + gutter_, rect.Bottom);
  TRect text = Rect(rect.Left + gutter_, rect.Top, rect.Right - arrowWidth_ - Scaled(4), rect.Bottom);
  const TRect arrowCell = Rect(rect.Right - arrowWidth_, rect.Top, rect.Right, rect.Bottom);
  // Disabled items are embossed: a highlight line under the grey text, except on the selection.
  auto moved = [](TRect r, int by) { return Rect(r.Left + by, r.Top + by, r.Right + by, r.Bottom + by); };
  auto paint = [&](TColor color, int offset) {
    canvas.Font().SetColor(color);
    TRect at = moved(text, offset);
    canvas.DrawText(item.Caption(), at, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (item.ShortCut()) {
      TRect right = at;
      canvas.DrawText(ShortCutToText(item.ShortCut()), right, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    }
    TRect check = moved(checkCell, offset);
    if (item.Checked() && !image) DrawFrameControl(canvas.Handle(), check, DFC_MENU, DFCS_MENUCHECK);
    TRect arrow = moved(arrowCell, offset);
    if (item.Count() > 0) DrawFrameControl(canvas.Handle(), arrow, DFC_MENU, DFCS_MENUARROW);
  };
  if (!item.Enabled()) {
    // The highlight goes first, shifted by a pixel, so that the grey text lies over it.
    if (!selected) paint(clBtnHighlight, Scaled(1));
    paint(clGrayText, 0);
  } else {
    paint(selected ? clHighlightText : clMenuText, 0);
  }
  // The selection fill sets only the colour, so the solid style is put back for the next item.
  canvas.Brush().SetStyle(bsSolid);
  if (image) {
    // Centred in the check column, which Measure made wide enough for the images.
    const int x = checkCell.Left + (checkCell.Width() - images->Width()) / 2;
    const int y = checkCell.Top + (checkCell.Height() - images->Height()) / 2;
    // A checked item's image sits in a sunken frame in place of the check mark.
    if (item.Checked()) {
      TRect frame = Rect(x - Scaled(1), y - Scaled(1), x + images->Width() + Scaled(1), y + images->Height() + Scaled(1));
      DrawEdge(canvas.Handle(), frame, BDR_SUNKENOUTER, BF_RECT);
    }
    images->Draw(canvas, x, y, item.ImageIndex(), item.Enabled());
  }
}

void TMenuWindow::MouseMove(TShiftState shift, int x, int y) {
  TCustomControl::MouseMove(shift, x, y);
  if (UpArrowRect().Contains({x, y})) {
    tracker_.HoverArrow(*this, -1);
  } else if (DownArrowRect().Contains({x, y})) {
    tracker_.HoverArrow(*this, 1);
  } else {
    // Off the arrows the scrolling stops before the item under the mouse is looked at; on an arrow
    // the selection stays as it is.
    tracker_.HoverArrow(*this, 0);
    tracker_.Hover(*this, ItemAt({x, y}));
  }
}

bool TMenuWindow::DoMouseWheel(TShiftState, int wheelDelta, TPoint) {
  if (!Scrolls()) return false;
  unsigned lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // Turning the wheel away from the user gives a positive delta and scrolls up: 120 with 3 lines
  // makes -3 items.
  ScrollBy(-wheelDelta / WHEEL_DELTA * static_cast<int>(std::max(1u, lines)));
  return true;
}

void TMenuWindow::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
  // The left and the right button both choose.
  if (button != mbMiddle) tracker_.Release(*this, ItemAt({x, y}));
}

TMenuItem* TrackPopupMenu(TPopupMenu& menu, TPoint screenPoint) {
  // Nobody could answer a menu without a loop; one menu tracks at a time; an empty menu shows nothing.
  if (!app::EventLoop::Exists() || detail::tracking) return nullptr;
  bool anyShows = false;
  // A menu whose items are all hidden counts as empty.
  for (int i = 0; i < menu.Items().Count(); ++i) anyShows = anyShows || Shows(menu.Items().Items(i));
  if (!anyShows) return nullptr;
  detail::TMenuTracker tracker(menu);
  detail::tracking = &tracker;
  struct Clear {
    // Declared after the tracker, so it runs before the tracker is destroyed, and also when Run
    // throws.
    ~Clear() { detail::tracking = nullptr; }
  } clear;
  return tracker.Run(screenPoint);
}

}  // namespace vcl
