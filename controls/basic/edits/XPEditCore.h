#pragma once
// The text engine of the themed single-line edit: the stored text and what is shown for it, caret,
// selection, horizontal scroll position, one-level undo, number mode, and the keys, characters and clicks
// that edit it. It knows no window: the edit control supplies measuring, repainting and the caret through
// the hooks at the end, so the engine runs (and is tested) without one.
//
// Positions count UTF-16 units; a surrogate pair is never split by caret moves, deletes or MaxLength.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/vcl/classes/ComTypes.h"
#include "platform/vcl/classes/Events.h"
#include "platform/vcl/desktop/InputTypes.h"

namespace xp {

enum class TNumberTypeEx { ntNone, ntUnsignedInt, ntSignedInt, ntFloat };
enum class TRadix { rdxBinary, rdxOctal, rdxDecimal, rdxHexadecimal };
enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
using TPrecision = std::uint8_t;  // 0..15

// Results of the clipboard and undo operations.
using vcl::E_FAIL;
using vcl::HRESULT;
using vcl::S_OK;

class TXPEditCore {
  // The combo boxes' shared typing code keeps the change and key counters as their edits do.
  friend class TComboCore;

 public:
  virtual ~TXPEditCore() = default;

  // The text as stored; with OEMConvert it is read back through code page 437.
  std::string Text() const;
  // Stores the text, tells the edit (CM_TEXTCHANGED) when it changed and clears the undo buffer.
  virtual void SetText(std::string_view value);
  const std::u16string& StoredText() const { return FText; }
  const std::u16string& DisplayText() const { return FDisplayText; }

  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  char16_t PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char16_t value);
  bool OEMConvert() const { return FOEMConvert; }
  void SetOEMConvert(bool value) { FOEMConvert = value; }
  // 0: no limit. Existing text is not cut; only later insertions are.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int value) { FMaxLength = value < 0 ? 0 : value; }
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase value);
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool value) { FAutoSelect = value; }
  bool Modified() const { return FModified; }
  void SetModified(bool value) { FModified = value; }
  bool CanUndo() const { return FCanUndo && !FReadOnly; }

  // The selection: SelStart is the smaller end.
  int SelStart() const;
  void SetSelStart(int value);
  int SelLength() const;
  void SetSelLength(int value);
  std::string SelText() const;
  void SetSelText(std::string_view value);
  int CaretPos() const { return FCaretPos; }
  int FirstChar() const { return FFirstChar; }
  int CharVisibleCount() const { return FCharVisibleCount; }
  int CharPartialVisibleCount() const { return FCharPartialVisibleCount; }

  // Number mode.
  TNumberTypeEx NumberType() const { return FNumberType; }
  void SetNumberType(TNumberTypeEx value);
  TRadix NumberRadix() const { return FNumberRadix; }
  void SetNumberRadix(TRadix value);
  TPrecision NumberPrecision() const { return FNumberPrecision; }
  void SetNumberPrecision(TPrecision value);
  double NumberValue() const;
  void SetNumberValue(double value);
  // Whether a typed character is allowed in number mode (always, without one).
  bool IsNumberChar(char16_t c) const;

  // The editing operations; failures come back as E_FAIL.
  virtual HRESULT Undo();
  virtual HRESULT CutToClipboard();
  virtual HRESULT CopyToClipboard();
  virtual HRESULT PasteFromClipboard();
  virtual HRESULT SelectAll();
  virtual void Clear();
  virtual void ClearSelection();
  void ClearUndo();
  void DeleteSelection();
  void DeleteBack(int count);
  void DeleteForward(int count);
  virtual void InsertText(std::u16string_view text);
  void InsertText(std::string_view text);

  // Caret movement with the selection rules: Shift held or a mouse selection extends the selection.
  virtual void MoveCaret(int position);
  void ScrollToCaret();
  int WordLeft() const;
  int WordRight() const;
  void SelectWordAt(int position);
  // The position nearest to a point X pixels right of the text rectangle's left edge (negative: left).
  int PositionFromX(int x) const;

  // Keyboard and mouse as the control hands them on (after its own inherited handling).
  void EditKeyDown(vcl::WORD key, vcl::TShiftState shift);
  void EditKeyPress(char32_t key);
  void EditMouseDown(vcl::TMouseButton button, bool doubleClick, bool gaveFocus, int textX, bool inTextRect);
  void EditMouseMove(int textX);
  void EditMouseUp();
  // Focus arrives (CM_ENTER): select all with AutoSelect unless the left button is down.
  void EditEnter(bool leftButtonDown);
  bool MouseSelect() const { return FMouseSelect; }
  void EndMouseSelect() { FMouseSelect = false; }

  // Change tracking against the text at the last ResetChanged.
  bool IsChanged() const { return FText != FSavedText; }
  void ResetChanged() { FSavedText = FText; }

  vcl::TNotifyEvent OnChange;

 protected:
  // Hooks the edit control supplies.
  // The width in pixels of a run of the display text.
  virtual int MeasureText(std::u16string_view run) const = 0;
  // The width the text rectangle offers; for whole characters less the font's overhang.
  virtual int TextAreaWidth(bool wholeCharacters) const = 0;
  virtual void Repaint() {}
  // Places the system caret (with a window, while focused) and the composition window.
  virtual void UpdateCaret() {}
  // CM_TEXTCHANGED to the control itself.
  virtual void SendTextChanged() { TextChanged(); }
  virtual bool ShiftHeld() const { return vcl::GetAsyncKeyState(vcl::VK_SHIFT) < 0; }
  virtual bool Loading() const { return false; }
  virtual void CaptureMouse(bool) {}
  virtual void NumberTypeChanged() {}
  // The clipboard's text (nullopt-like: false when it holds none).
  virtual bool ReadClipboard(std::u16string& text) const;
  virtual void WriteClipboard(std::u16string_view text);

  // CM_TEXTCHANGED: unless the edit itself edits, the view goes to the start and the caret to the end;
  // then the change notification.
  void TextChanged();
  // The change notification: skipped while loading or suppressed; sets Modified and fires OnChange.
  virtual void Change();
  // The only writer of FText.
  void StoreText(std::u16string value);
  void SetFirstChar(int value);
  void SetCaretPosition(int position);
  int VisibleCharCount(int first, bool partial) const;
  int FirstCharForCaret(int position) const;
  // Recounts the visible characters from the first one (after the text or the area changed).
  void RecountVisible() { SetFirstChar(FFirstChar); }

  std::u16string FUndoText;
  bool FInTextChanging = false;
  int FSuppressChange = 0;
  int FSuppressKeyPress = 0;

 private:
  void RebuildDisplayText();
  std::u16string ApplyCharCase(std::u16string text) const;
  // A position moved off the middle of a surrogate pair, forward or back.
  int Snap(int position, bool forward) const;
  int Length() const { return static_cast<int>(FDisplayText.size()); }
  void RewriteNumber(const std::function<void()>& change);
  // Stores an edit of the user's (the view stays), then scrolls to the caret or recounts what shows.
  void StoreEdited(std::u16string text, bool scroll);
  // The selection collapses at the caret and the change is announced.
  void Edited();

  int FCaretPos = 0;
  int FCharPartialVisibleCount = 0;
  int FCharVisibleCount = 0;
  int FFirstChar = 0;
  bool FMouseSelect = false;
  int FSelBegin = 0;
  int FSelEnd = 0;
  bool FReadOnly = false;
  bool FOEMConvert = false;
  char16_t FPasswordChar = 0;
  std::u16string FDisplayText;
  int FMaxLength = 0;
  bool FAutoSelect = true;
  TEditCharCase FCharCase = TEditCharCase::ecNormal;
  bool FModified = false;
  std::u16string FText;
  bool FCanUndo = false;
  std::u16string FSavedText;
  bool FNeedSaveUndo = true;
  TPrecision FNumberPrecision = 3;
  TRadix FNumberRadix = TRadix::rdxDecimal;
  TNumberTypeEx FNumberType = TNumberTypeEx::ntNone;
  bool FNeedSelectAll = false;
};

}  // namespace xp
