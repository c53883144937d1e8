#pragma once
// The search field: a themed combo box whose magnifier button (or Enter) starts a search and whose
// drop-down shows suggestions. Suggestions are asked for while the user types and may come later; one
// shared cache remembers which edits wait for which text and hands each answer to all of them.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/basic/lists/XPCombo.h"
#include "platform/core/text/TStringList.h"

namespace xp {

// Answers the suggestions (one per line) for a text; never raises: a failure gives a non-zero result.
using TAutoCompleteCallback = std::function<int(const std::string& text, const std::string& results)>;
using TGetTextEvent = std::function<void(vcl::TObject* sender, std::string& text)>;
using TGetAutoCompleteEntriesEvent =
    std::function<void(vcl::TObject* sender, const std::string& text, const TAutoCompleteCallback& callback)>;
using TDoSearchEvent = std::function<void(vcl::TObject* sender, const std::string& searchText)>;

// The search edit's drop-down list, without scroll bars: the arrow keys run round from the last item to
// the first and back, and every item's text is in the list font's colour.
class TXPSearchListBox : public TXPPopupListBox {
  VCL_CLASS(TXPSearchListBox, TXPPopupListBox)

  TXPSearchListBox();

 protected:
  int GetPrevIndex(int index) override;
  int GetNextIndex(int index) override;
  void DrawItemText(int index, const vcl::TRect& rect) override;
};

class TXPCustomSearchEdit : public TXPCustomComboBox {
  VCL_CLASS(TXPCustomSearchEdit, TXPCustomComboBox)

  TXPCustomSearchEdit();
  ~TXPCustomSearchEdit() override;

  bool ShiftButtonOnPress() const { return FShiftButtonOnPress; }
  void SetShiftButtonOnPress(bool value) { FShiftButtonOnPress = value; }
  // The text suggestions are asked for: the edit's text through OnGetAutoCompleteText.
  std::string AutoCompleteText();
  // Fires OnDoSearch when there is text.
  void DoSearch();

  // May change the text that suggestions are asked for.
  TGetTextEvent OnGetAutoCompleteText;
  // Asks for suggestions; the handler answers, now or later on the main thread, through the callback.
  TGetAutoCompleteEntriesEvent OnGetAutoCompleteEntries;
  TDoSearchEvent OnDoSearch;

 protected:
  friend class TXPAutoCompleteCache;

  void Change() override;
  void ButtonClick() override;
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
  bool DoMouseWheel(vcl::TShiftState, int, vcl::TPoint) override { return true; }
  vcl::TBitmap& GetDefaultGlyph() override;
  void DrawEditButton(TXPEditButton& button) override;
  void DrawButtonGlyph(TXPEditButton& button, const vcl::TRect& rect) override;
  void WMUser(vcl::TMessage& message);
  void CMWantSpecialKey(vcl::TMessage& message);
  // Takes a copy of the answer and posts it to the window; the copy stays here until the message comes.
  void PostAnswer(const win::TStrings& answers);

 private:
  bool EscapeClears();

  bool FShiftButtonOnPress = true;
  int FOwnChange = 0;
  std::list<std::unique_ptr<win::TStringList>> FPostedAnswers;
};

class TXPSearchEdit : public TXPCustomSearchEdit {
  VCL_CLASS(TXPSearchEdit, TXPCustomSearchEdit)
};

// The process's one cache of suggestions, made on first use. Main thread only.
class TXPAutoCompleteCache : public vcl::TComponent {
  VCL_CLASS(TXPAutoCompleteCache, vcl::TComponent)

  TXPAutoCompleteCache() = default;
  ~TXPAutoCompleteCache() override;

  static TXPAutoCompleteCache& Instance();

  // Answers the edit from the cache when the answer is younger than the expiry period, else puts the edit
  // on the waiting list of its text (and no other) and asks its handler.
  void Request(TXPCustomSearchEdit& edit);
  void Answer(TXPCustomSearchEdit& edit, const win::TStrings& answers);
  int AutoCompleteCallback(const std::string& text, const std::string& results);
  TAutoCompleteCallback Callback() {
    return [this](const std::string& text, const std::string& results) { return AutoCompleteCallback(text, results); };
  }

  // Seconds an answer stays good; 0 asks again every time.
  int ExpiryPeriod() const { return FExpiryPeriod; }
  void SetExpiryPeriod(int seconds) { FExpiryPeriod = seconds; }
  // The edits waiting for an answer to the text (tests).
  std::vector<TXPCustomSearchEdit*> Waiting(const std::string& text) const;
  void Clear();

 protected:
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 private:
  struct TAutoCompleteCacheRec {
    std::uint32_t Obtained = 0;
    std::unique_ptr<win::TStringList> Answers;
  };
  void Forget(const vcl::TComponent* edit);

  std::map<std::string, TAutoCompleteCacheRec> FResults;
  std::map<std::string, std::vector<TXPCustomSearchEdit*>> FRequests;
  int FExpiryPeriod = 0;
};

// Registers the search edit with the automation factory (the themed edit's provider, high priority).
void RegisterSearchEditAutomation();

}  // namespace xp
