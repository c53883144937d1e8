/*
 * Implements a search field whose suggestions come through a cache shared by the whole process. A
 * change of the text calls the cache's Request, which either answers from a stored result or
 * queues the edit and calls its handler. The handler's callback stores the result and gives it to
 * the queued edits. Each answer is copied and posted to the edit's own window, where WMUser fills
 * the list and drops it down. The cache holds plain pointers to edits, so it depends on the free
 * notification that each edit sets up in its constructor.
 */
#include "controls/containers/combo/XPSearch.h"

#include <algorithm>
#include <exception>

#include "controls/basic/core/UIAutomation.h"
#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/drawing/Blits.h"
#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/edits/XPEdits.h"
#include "platform/core/system/TickCount.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "runtime/files/ResourceScale.h"

namespace xp {

using namespace vcl;

namespace {

// The magnifier in two 16 x 16 cells (enabled, disabled) on a magenta key, as the button edits' glyphs.
TBitmap& SearchGlyph() {
  static std::unique_ptr<TBitmap> glyph;
  if (!glyph) {
    glyph = std::make_unique<TBitmap>();
    glyph->SetPixelFormat(pf24bit);
    glyph->SetSize(32, 16);
    TCanvas& canvas = glyph->Canvas();
    canvas.Brush().SetColor(0xFF00FF);
    canvas.FillRect(Rect(0, 0, 32, 16));
    for (int cell = 0; cell < 2; ++cell) {
      const int x = cell * 16;
      canvas.Pen().SetColor(cell == 0 ? TColor(0x404040) : TColor(0xA0A0A0));
      canvas.Pen().SetWidth(2);
      // A clear brush leaves the inside of the ring in the key colour, so the button's background
      // shows through the lens.
      canvas.Brush().SetStyle(bsClear);
      canvas.Ellipse(x + 2, 1, x + 11, 10);
      canvas.MoveTo(x + 10, 9);
      canvas.LineTo(x + 14, 13);
      canvas.Brush().SetStyle(bsSolid);
    }
  }
  return *glyph;
}

}  // namespace

// --- the edit -------------------------------------------------------------------------------------------

VCL_DEFINE_CLASS(TXPCustomSearchEdit) {
  c.Message(WM_USER, &TXPCustomSearchEdit::WMUser);
  c.Message(CM_WANTSPECIALKEY, &TXPCustomSearchEdit::CMWantSpecialKey);
}

VCL_DEFINE_CLASS(TXPSearchEdit) {}
VCL_DEFINE_CLASS(TXPSearchListBox) {}

TXPSearchListBox::TXPSearchListBox() { SetScrollBars(pssNone); }

void TXPSearchListBox::DrawItemText(int index, const vcl::TRect& rect) {
  // Selected or not, the text keeps the list font's colour.
  vcl::TCanvas& canvas = Canvas();
  DrawControlText(canvas, rect, Items()[index], canvas.Font(), Font().Color(), vcl::taLeftJustify, vcl::tlCenter,
                  {dcfNoPrefix}, vcl::epNone);
}

// Called with the proposed index before the list moves, so the current item tells where it comes from.
int TXPSearchListBox::GetPrevIndex(int index) { return ItemIndex() == 0 && Count() > 0 ? Count() - 1 : index; }

// The step down is judged by the proposed index: with 5 items, moving on from item 4 proposes 5
// and gives 0.
int TXPSearchListBox::GetNextIndex(int index) { return index >= Count() ? 0 : index; }

TXPCustomSearchEdit::TXPCustomSearchEdit() : TXPCustomComboBox(PopupListBoxClassOf<TXPSearchListBox>()) {
  SetAutoComplete(false);
  SetAutoDropDown(false);
  SetCaseSensitive(false);
  SetReadOnly(false);
  SetShowButton(true);
  SetSorted(false);
  // The button is at least 20 pixels wide times the resource scale, so 40 at scale 2; a wider one
  // keeps its width.
  Button().SetWidth(std::max(Button().Width(), 20 * rt::GetResourceScale()));
  Button2().SetWidth(Button().Width());
  // Has the cache told when this edit is destroyed, so that it drops the edit from its waiting
  // lists.
  FreeNotification(TXPAutoCompleteCache::Instance());
}

TXPCustomSearchEdit::~TXPCustomSearchEdit() = default;

// The handler works on a local copy, so it can trim or change the query without touching what the
// user typed.
std::string TXPCustomSearchEdit::AutoCompleteText() {
  std::string text = Text();
  if (OnGetAutoCompleteText) OnGetAutoCompleteText(this, text);
  return text;
}

void TXPCustomSearchEdit::DoSearch() {
  if (!Text().empty() && OnDoSearch) OnDoSearch(this, Text());
}

void TXPCustomSearchEdit::Change() {
  TXPCustomComboBox::Change();
  // FOwnChange is above zero while the edit changes its own text or items, and such changes must
  // not ask for suggestions. Being a counter, it also holds when these sections nest.
  if (FOwnChange == 0 && !ComponentState().Contains(csLoading) && !ComponentState().Contains(csDestroying))
    TXPAutoCompleteCache::Instance().Request(*this);
}

void TXPCustomSearchEdit::ButtonClick() { DoSearch(); }

bool TXPCustomSearchEdit::EscapeClears() { return Enabled() && Focused() && !Text().empty(); }

// While the list is open the combo box handles the keys. When it is closed, Enter searches and
// Escape empties the field; setting key to 0 marks them as used. Escape in an empty field goes on
// to the base class.
void TXPCustomSearchEdit::KeyDown(WORD& key, TShiftState shift) {
  if (DroppedDown()) {
    TXPCustomComboBox::KeyDown(key, shift);
    return;
  }
  switch (key) {
    case VK_RETURN:
      DoSearch();
      key = 0;
      return;
    case VK_ESCAPE:
      if (!EscapeClears()) break;
      ++FOwnChange;
      SetText("");
      --FOwnChange;
      key = 0;
      return;
    case VK_UP:
    case VK_DOWN:
      // Neither steps through the items nor drops the list down (Alt too).
      TXPCustomButtonEdit::KeyDown(key, shift);
      return;
    default: break;
  }
  TXPCustomComboBox::KeyDown(key, shift);
}

void TXPCustomSearchEdit::CMWantSpecialKey(TMessage& message) {
  Inherited(message);
  // Claims the key before the form can use it for its default or cancel button. Escape is claimed
  // under the same test as in KeyDown, so in an empty field it can still cancel the form.
  if (message.WParam == VK_RETURN || (message.WParam == VK_ESCAPE && EscapeClears())) message.Result = 1;
}

void TXPCustomSearchEdit::PostAnswer(const win::TStrings& answers) {
  auto copy = std::make_unique<win::TStringList>();
  copy->Assign(answers);
  // The address only identifies the copy, and FPostedAnswers keeps owning it. If the message is
  // never handled, the copy is freed with the edit.
  LPARAM param = reinterpret_cast<LPARAM>(copy.get());
  FPostedAnswers.push_back(std::move(copy));
  PostMessage(*this, WM_USER, 0, param);
}

void TXPCustomSearchEdit::WMUser(TMessage& message) {
  // LParam is compared with the known addresses and not dereferenced, so a WM_USER message sent
  // for another purpose passes on to the inherited handler.
  auto posted = std::find_if(FPostedAnswers.begin(), FPostedAnswers.end(), [&](const auto& list) {
    return reinterpret_cast<LPARAM>(list.get()) == message.LParam;
  });
  if (posted == FPostedAnswers.end()) {
    Inherited(message);
    return;
  }
  // Taken out of the list before the entry is erased, so the lines live until this method returns.
  std::unique_ptr<win::TStringList> lines = std::move(*posted);
  FPostedAnswers.erase(posted);
  SetDroppedDown(false);
  ++FOwnChange;
  Items().Assign(*lines);
  --FOwnChange;
  // An empty answer leaves the list closed, with the old suggestions removed.
  if (Items().Count() == 0) return;
  // The list has no scroll bars, so its row count follows the number of suggestions.
  SetDropDownCount(Items().Count());
  SetDroppedDownEx(true, false);
}

TBitmap& TXPCustomSearchEdit::GetDefaultGlyph() { return SearchGlyph(); }

void TXPCustomSearchEdit::DrawEditButton(TXPEditButton& button) {
  if (LookAndFeel() == xlfNative && GetXPThemeMode() == 2) {
    TXPCustomComboBox::DrawEditButton(button);
    return;
  }
  TCanvas& canvas = button.Canvas();
  canvas.Brush().SetColor(LookAndFeel() == xlfCustom || UseColor() ? Color() : XPWindowColor);
  canvas.FillRect(button.ClientRect());
  DrawButtonGlyph(button, button.ClientRect());
}

void TXPCustomSearchEdit::DrawButtonGlyph(TXPEditButton& button, const TRect& rect) {
  const int shift = FShiftButtonOnPress && button.ButtonState() == 3 ? 1 : 0;
  if (TGraphic* graphic = ButtonImageOf(button)) {
    // An image of the caller's or the theme's is one picture, drawn whole.
    const TRect at = Rect(rect.Left + shift, rect.Top + shift, rect.Right + shift, rect.Bottom + shift);
    if (auto* image = dynamic_cast<TBitmap*>(graphic)) {
      const bool alpha = image->SupportsPartialTransparency();
      // A bitmap with partial transparency is blended; the Transparent flag counts only for one
      // without it.
      DrawBitmapCentered(at, Rect(0, 0, image->Width(), image->Height()), button.Canvas().Handle(), *image, alpha,
                         !alpha && image->Transparent());
    } else {
      button.Canvas().Draw((at.Left + at.Right - graphic->Width()) / 2, (at.Top + at.Bottom - graphic->Height()) / 2,
                           *graphic);
    }
    return;
  }
  // The second button shows its own image only.
  if (&button == &Button2()) return;
  // The magnifier holds two cells side by side: enabled and disabled.
  TBitmap& glyph = GetDefaultGlyph();
  if (glyph.Empty()) return;
  // With a 16 x 16 cell at scale 2 in a 40 x 44 button, the glyph covers 32 x 32 pixels from (4,
  // 6), before any shift. The source cell starts at 0 when enabled and at 16 when disabled.
  const int w = glyph.Width() / 2, h = glyph.Height();
  const int s = rt::GetResourceScale();
  const int x = (rect.Left + rect.Right - w * s) / 2 + shift, y = (rect.Top + rect.Bottom - h * s) / 2 + shift;
  const int cell = Enabled() ? 0 : w;
  // The bottom left pixel supplies the transparent colour, so a replacement glyph must leave it as
  // background.
  const TColor key = glyph.Canvas().Pixel(0, h - 1);
  if (s == 1)
    DrawTransparentBitmap(button.Canvas().Handle(), x, y, w, h, glyph.Canvas().Handle(), cell, 0, key);
  else
    StretchTransparentBitmap(button.Canvas().Handle(), x, y, w * s, h * s, glyph.Canvas().Handle(), cell, 0, w, h, key);
}

// --- the cache ------------------------------------------------------------------------------------------

VCL_DEFINE_CLASS(TXPAutoCompleteCache) {}

TXPAutoCompleteCache::~TXPAutoCompleteCache() { Clear(); }

TXPAutoCompleteCache& TXPAutoCompleteCache::Instance() {
  static TXPAutoCompleteCache cache;
  return cache;
}

// Edits that were waiting get no answer to their pending requests; a late callback still stores
// its result.
void TXPAutoCompleteCache::Clear() {
  FRequests.clear();
  FResults.clear();
}

std::vector<TXPCustomSearchEdit*> TXPAutoCompleteCache::Waiting(const std::string& text) const {
  auto found = FRequests.find(text);
  return found == FRequests.end() ? std::vector<TXPCustomSearchEdit*>{} : found->second;
}

void TXPAutoCompleteCache::Forget(const TComponent* edit) {
  for (auto it = FRequests.begin(); it != FRequests.end();) {
    std::erase_if(it->second, [edit](TXPCustomSearchEdit* waiting) { return static_cast<TComponent*>(waiting) == edit; });
    // Emptied lists are removed as well, so a text stays in FRequests only while some edit waits
    // for it.
    it = it->second.empty() ? FRequests.erase(it) : std::next(it);
  }
}

void TXPAutoCompleteCache::Request(TXPCustomSearchEdit& edit) {
  const std::string text = edit.AutoCompleteText();
  auto cached = FResults.find(text);
  if (cached != FResults.end()) {
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100
    // gives 512 ms. A period of 5 accepts ages below 5000 ms; 0 or less accepts none.
    const std::uint32_t age = win::GetTickCount() - cached->second.Obtained;
    if (age < static_cast<std::uint32_t>(std::max(FExpiryPeriod, 0)) * 1000u) {
      Answer(edit, *cached->second.Answers);
      return;
    }
    FResults.erase(cached);
  }
  Forget(&edit);
  // The edit is queued before its handler runs, because the handler may call back at once and the
  // callback looks for the edit here.
  FRequests[text].push_back(&edit);
  if (edit.OnGetAutoCompleteEntries) edit.OnGetAutoCompleteEntries(&edit, text, Callback());
}

void TXPAutoCompleteCache::Answer(TXPCustomSearchEdit& edit, const win::TStrings& answers) { edit.PostAnswer(answers); }

int TXPAutoCompleteCache::AutoCompleteCallback(const std::string& text, const std::string& results) {
  try {
    auto answers = std::make_unique<win::TStringList>();
    answers->SetText(results);
    // Stored even when nobody waits any more, so a later request for this text can use it. A newer
    // result replaces the older one.
    TAutoCompleteCacheRec& record = FResults[text];
    record.Obtained = win::GetTickCount();
    record.Answers = std::move(answers);
    auto waiting = FRequests.find(text);
    if (waiting != FRequests.end()) {
      // The waiting list is moved out and its entry erased before anyone is answered, so the loop
      // does not depend on FRequests.
      const std::vector<TXPCustomSearchEdit*> edits = std::move(waiting->second);
      FRequests.erase(waiting);
      for (TXPCustomSearchEdit* edit : edits) Answer(*edit, *record.Answers);
    }
    return 0;
  } catch (...) {
    // Exceptions stop here and become the result 1, since the caller is an event handler's code
    // that is promised a return value.
    return 1;
  }
}

void TXPAutoCompleteCache::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // The edit is being taken apart (no longer a search edit to dynamic_cast): compare addresses.
  if (operation == opRemove) Forget(component);
}

void RegisterSearchEditAutomation() {
  AutomationFactory().RegisterAutomationControl<TXPCustomSearchEdit, TCustomXPEditControlAutomation>(tHigh);
}

}  // namespace xp
