// The edit's text engine without a window: storing, selecting, editing, undo, number mode, the keys
// and clicks that drive it. Characters are 7 pixels wide and the text area holds ten of them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "controls/basic/edits/XPEditCore.h"
#include "platform/core/text/Text.h"
#include "tests/support/ScopedCommaLocale.h"

namespace xp {
namespace {

using vcl::TShiftState;

// Runs the edit's text engine without a window by supplying what a window would give it: text
// widths, the width of the text area, the Shift key and a clipboard held in a string. The tests
// send keys, clicks and property changes to the engine and read back the text, caret, selection
// and view. Every code point is 7 pixels wide, so a pixel position in a test can be turned into a
// character by dividing by 7.
class TTestEdit : public TXPEditCore {
 public:
  // Counts the calls of OnChange, so a test can tell one change from several, or from none.
  int changes = 0;
  // The answer of ShiftHeld, apart from the shift state passed along with a key. A test that
  // selects with Shift sets both.
  bool shift = false;
  // A marker text: finding it again after a cut or copy proves that nothing was written to the
  // clipboard.
  std::u16string clipboard = u"(untouched)";
  bool clipboardHasText = true;

  TTestEdit() {
    OnChange = [this](vcl::TObject*) { ++changes; };
  }
  // Sends whole code points, so a character beyond U+FFFF arrives as one key press and not as two
  // surrogates.
  void Type(std::u32string_view text) {
    for (char32_t c : text) EditKeyPress(c);
  }

 protected:
  int MeasureText(std::u16string_view run) const override {
    int codePoints = 0;
    // Skips low surrogates, so a pair counts once: "a", a pair and "b" are four units but three
    // code points, 21 pixels wide.
    for (char16_t c : run) codePoints += !(c >= 0xDC00 && c <= 0xDFFF);
    return 7 * codePoints;
  }
  int TextAreaWidth(bool) const override { return 70; }
  bool ShiftHeld() const override { return shift; }
  bool ReadClipboard(std::u16string& text) const override {
    if (!clipboardHasText) return false;
    text = clipboard;
    return true;
  }
  void WriteClipboard(std::u16string_view text) override { clipboard = text; }
};

TEST(XPEditCore, PastingCleansAndCutsToMaxLength) {
  TTestEdit edit;
  edit.SetText("abcd");
  // Four characters are stored already, which leaves room for one.
  edit.SetMaxLength(5);
  edit.clipboard = u"xyz";
  edit.SetSelStart(4);
  EXPECT_EQ(edit.PasteFromClipboard(), S_OK);
  EXPECT_EQ(edit.Text(), "abcdx");  // only the first of the three fits
  EXPECT_EQ(edit.CaretPos(), 5);

  TTestEdit spaces;
  // The tab, the carriage return and the line feed each turn into one space, which makes two
  // spaces between "b" and "c".
  spaces.clipboard = u"a\tb\r\nc";
  spaces.PasteFromClipboard();
  EXPECT_EQ(spaces.Text(), "a b  c");
  EXPECT_EQ(spaces.changes, 1);

  // A surrogate pair that MaxLength would split stays out whole.
  TTestEdit pair;
  // The limit counts UTF-16 units. With "a" stored, a limit of 2 leaves one unit, too few for the
  // pair; a limit of 3 leaves the two it needs.
  pair.SetMaxLength(2);
  pair.SetText("a");
  pair.SetSelStart(1);
  pair.InsertText(std::string("\xF0\x9F\x98\x80"));  // one code point, two units
  EXPECT_EQ(pair.Text(), "a");
  pair.SetMaxLength(3);
  pair.InsertText(std::string("\xF0\x9F\x98\x80"));
  EXPECT_EQ(pair.StoredText().size(), 3u);
}

TEST(XPEditCore, SurrogatePairsAreNeverSplit) {
  TTestEdit edit;
  edit.SetText("a\xF0\x9F\x98\x80" "b");  // a, pair, b: four units
  // From 0 the first Right goes to 1, past "a", and the second to 3, past both units of the pair.
  edit.EditKeyDown(vcl::VK_HOME, {});
  edit.EditKeyDown(vcl::VK_RIGHT, {});
  edit.EditKeyDown(vcl::VK_RIGHT, {});
  EXPECT_EQ(edit.CaretPos(), 3);  // over the pair in one step
  edit.EditKeyDown(vcl::VK_LEFT, {});
  EXPECT_EQ(edit.CaretPos(), 1);
  // With the caret at 1, Delete removes units 1 and 2 together.
  edit.EditKeyDown(vcl::VK_DELETE, {});
  EXPECT_EQ(edit.Text(), "ab");
  edit.SetText("a\xF0\x9F\x98\x80");
  edit.EditKeyPress(8);  // Backspace at the end removes the whole pair
  EXPECT_EQ(edit.Text(), "a");
  edit.SetSelStart(0);
  edit.Type(U"\U0001F600");
  EXPECT_EQ(edit.StoredText().size(), 3u);
}

TEST(XPEditCore, NumberModes) {
  TTestEdit edit;
  edit.SetNumberType(TNumberTypeEx::ntUnsignedInt);
  edit.SetNumberRadix(TRadix::rdxHexadecimal);
  edit.SetText("");
  // "g" is no hexadecimal digit and is dropped as it is typed, which leaves "f", or 15.
  edit.Type(U"gf");
  EXPECT_EQ(edit.Text(), "f");
  EXPECT_EQ(edit.NumberValue(), 15);

  TTestEdit radix;
  radix.SetNumberType(TNumberTypeEx::ntSignedInt);
  radix.SetText("10");
  // A change of radix rewrites the text and keeps the value: decimal 10 becomes "A". The signed
  // type turns unsigned along with it.
  radix.SetNumberRadix(TRadix::rdxHexadecimal);
  EXPECT_EQ(radix.Text(), "A");
  EXPECT_EQ(radix.NumberType(), TNumberTypeEx::ntUnsignedInt);
  radix.SetNumberValue(-3);  // below what the digits can show
  EXPECT_EQ(radix.Text(), "0");
  // Eighteen digits of four bits make 72 bits, so the value is held at the top of the unsigned
  // 64-bit range. It is compared as a double, which rounds that number to 2 to the power of 64.
  radix.SetText("FFFFFFFFFFFFFFFFFF");  // beyond 64 bits: the largest value, not wrapped
  EXPECT_EQ(radix.NumberValue(), 18446744073709551615.0);
  radix.SetNumberRadix(TRadix::rdxBinary);
  radix.SetNumberValue(5);
  EXPECT_EQ(radix.Text(), "101");

  // "." whatever the locale says.
  const auto localeFolder = std::filesystem::path(testing::TempDir()) / ("xp-edit-locale-" + std::to_string(getpid()));
  // Held in an optional so that the locale can be ended by reset() before its folder is removed
  // further down.
  std::optional<quenor::test::ScopedCommaLocale> comma(std::in_place, localeFolder);
  TTestEdit number;
  number.SetNumberType(TNumberTypeEx::ntFloat);
  // Three decimals are shown until a precision is set; setting it to 1 afterwards rewrites the
  // text already there.
  number.SetNumberValue(2.5);
  EXPECT_EQ(number.Text(), "2.500");
  number.SetNumberPrecision(1);
  EXPECT_EQ(number.Text(), "2.5");
  number.SetText("1.25");
  EXPECT_EQ(number.NumberValue(), 1.25);
  number.SetText("x");
  EXPECT_EQ(number.NumberValue(), 0);
  if (!comma->Active()) GTEST_LOG_(INFO) << "localedef cannot make a comma locale here; checked under the C locale only";
  comma.reset();
  std::filesystem::remove_all(localeFolder);

  TTestEdit signedEdit;
  signedEdit.SetNumberType(TNumberTypeEx::ntSignedInt);
  signedEdit.SetText("");
  // The point and the "a" are refused for a signed integer, while the leading minus is taken.
  signedEdit.Type(U"-1.2a3");
  EXPECT_EQ(signedEdit.Text(), "-123");
  EXPECT_EQ(signedEdit.NumberValue(), -123);
}

TEST(XPEditCore, WordsAndDoubleClicks) {
  TTestEdit edit;
  edit.SetText("ab cd");
  struct Case {
    int caret;
    bool ctrlLeft;
    int expected;
  } cases[] = {{4, true, 3}, {3, true, 0}, {0, false, 3}, {3, false, 5}, {1, false, 3}};
  // In "ab cd" the words start at 0 and 3 and the text ends at 5. Ctrl+Left goes to the start of
  // the current or previous word, Ctrl+Right to the start of the next one, or to the end when
  // there is none, as from 3 to 5.
  for (const auto& test : cases) {
    edit.SetSelStart(test.caret);
    edit.EditKeyDown(test.ctrlLeft ? vcl::VK_LEFT : vcl::VK_RIGHT, TShiftState{vcl::ssCtrl});
    EXPECT_EQ(edit.CaretPos(), test.expected) << test.caret;
  }

  TTestEdit leading;
  leading.SetText("  ab");
  // At 7 pixels a character, x = 3 falls on the first space and x = 10 on the second. No word
  // stands before them, so the one after them is selected.
  leading.EditMouseDown(vcl::mbLeft, true, false, 3, true);  // on the first space
  EXPECT_EQ(leading.SelText(), "ab");
  leading.EditMouseDown(vcl::mbLeft, true, false, 10, true);  // on the second
  EXPECT_EQ(leading.SelText(), "ab");

  TTestEdit trailing;
  trailing.SetText("ab  cd");
  trailing.SelectWordAt(2);  // right after a word: that word, whole
  EXPECT_EQ(trailing.SelText(), "ab");
  trailing.SelectWordAt(6);
  EXPECT_EQ(trailing.SelText(), "cd");
  EXPECT_EQ(trailing.CaretPos(), 6);
}

TEST(XPEditCore, DeletingAtTheEndChangesNothing) {
  TTestEdit edit;
  edit.SetText("abc");
  // The flag is cleared and the count taken after SetText, so that whatever changes later comes
  // from the keys.
  edit.SetModified(false);
  int before = edit.changes;
  edit.EditKeyDown(vcl::VK_END, {});
  edit.EditKeyDown(vcl::VK_DELETE, {});
  EXPECT_EQ(edit.Text(), "abc");
  EXPECT_FALSE(edit.Modified());
  EXPECT_EQ(edit.changes, before);
  // The counter-check: Backspace at the same place does remove a character and sets the flag.
  edit.EditKeyPress(8);
  EXPECT_EQ(edit.Text(), "ab");
  EXPECT_TRUE(edit.Modified());
}

TEST(XPEditCore, UndoTogglesBetweenTwoTexts) {
  TTestEdit edit;
  edit.SetText("one");
  EXPECT_FALSE(edit.CanUndo());
  edit.EditKeyDown(vcl::VK_END, {});
  // Both runs of typing are undone in one step, back to the text that SetText stored. A second
  // Undo brings the typed text back.
  edit.Type(U" two");
  edit.Type(U"!");
  EXPECT_TRUE(edit.CanUndo());
  EXPECT_EQ(edit.Undo(), S_OK);
  EXPECT_EQ(edit.Text(), "one");
  EXPECT_EQ(edit.SelText(), "one");
  edit.Undo();
  EXPECT_EQ(edit.Text(), "one two!");
  // Alt+Backspace is the keyboard's way to undo.
  edit.EditKeyDown(vcl::VK_BACK, TShiftState{vcl::ssAlt});
  EXPECT_EQ(edit.Text(), "one");
  edit.SetReadOnly(true);
  EXPECT_FALSE(edit.CanUndo());
  edit.Type(U"x");
  EXPECT_EQ(edit.Text(), "one");
}

TEST(XPEditCore, PasswordEditsKeepTheClipboardOutOfIt) {
  TTestEdit edit;
  edit.SetPasswordChar(u'*');
  edit.SetText("secret");
  EXPECT_EQ(edit.DisplayText(), u"******");
  edit.SelectAll();
  // Cutting succeeds and removes the text, but the password itself is not put on the clipboard.
  EXPECT_EQ(edit.CutToClipboard(), S_OK);
  EXPECT_EQ(edit.Text(), "");
  EXPECT_EQ(edit.clipboard, u"(untouched)");

  TTestEdit plain;
  plain.SetText("copy me");
  plain.SelectAll();
  plain.SetReadOnly(true);
  plain.EditKeyDown(vcl::VK_INSERT, TShiftState{vcl::ssCtrl});
  EXPECT_EQ(plain.clipboard, u"copy me");  // copying still works read-only
  // Shift+Delete is the cut key, which must not remove text from a read-only edit.
  plain.EditKeyDown(vcl::VK_DELETE, TShiftState{vcl::ssShift});
  EXPECT_EQ(plain.Text(), "copy me");
}

TEST(XPEditCore, SelectionWithShiftAndTheMouse) {
  TTestEdit edit;
  edit.SetText("hello world");
  edit.EditKeyDown(vcl::VK_HOME, {});
  edit.shift = true;
  edit.EditKeyDown(vcl::VK_RIGHT, TShiftState{vcl::ssShift});
  edit.EditKeyDown(vcl::VK_RIGHT, TShiftState{vcl::ssShift});
  EXPECT_EQ(edit.SelText(), "he");
  edit.shift = false;
  // Without Shift, an arrow key drops the selection.
  edit.EditKeyDown(vcl::VK_RIGHT, {});
  EXPECT_EQ(edit.SelLength(), 0);

  // A focusing click selects all; a focusing drag selects what it went over.
  edit.EditMouseDown(vcl::mbLeft, false, true, 10, true);
  edit.EditMouseUp();
  EXPECT_EQ(edit.SelLength(), 11);
  // Ten of the eleven characters fit, so with the caret at the end the view starts at index 1. A
  // drag from x = 1 to x = 22 covers three characters of 7 pixels from there, "ell".
  edit.EditMouseDown(vcl::mbLeft, false, true, 1, true);
  edit.EditMouseMove(22);
  edit.EditMouseUp();
  EXPECT_EQ(edit.SelText(), "ell");  // the view starts at "e" once the caret went to the end
}

TEST(XPEditCore, CtrlASelectsTheWholeText) {
  for (bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly);
    TTestEdit edit;
    edit.SetText("C:\\Program Files\\Quenor");
    edit.SetReadOnly(readOnly);
    edit.EditKeyDown(vcl::VK_HOME, {});
    // Ctrl+A arrives as the character with code 1. The text is compared too, to show that the code
    // is not inserted.
    edit.EditKeyPress(1);
    EXPECT_EQ(edit.SelText(), "C:\\Program Files\\Quenor");
    EXPECT_EQ(edit.Text(), "C:\\Program Files\\Quenor");
  }
}

TEST(XPEditCore, TheViewFollowsTheCaret) {
  TTestEdit edit;
  edit.SetText("0123456789abcdef");  // 16 characters, ten fit
  EXPECT_EQ(edit.CaretPos(), 16);
  // The caret stands after character 16 and ten characters fit, so the view begins at 16 - 10 = 6.
  EXPECT_EQ(edit.FirstChar(), 6);
  EXPECT_EQ(edit.CharVisibleCount(), 10);
  edit.EditKeyDown(vcl::VK_HOME, {});
  EXPECT_EQ(edit.FirstChar(), 0);
  EXPECT_EQ(edit.PositionFromX(10), 1);  // past half the first character
  EXPECT_EQ(edit.PositionFromX(3), 0);
  // A position far to the right stops at ten whole characters plus one, 0 + 11, and does not run
  // on to the end of the text at 16.
  EXPECT_EQ(edit.PositionFromX(500), 11);  // the partly visible eleventh counts
}

TEST(XPEditCore, OemConvertAndCharCase) {
  TTestEdit edit;
  edit.SetOEMConvert(true);
  // The literal is split after \x9F because the "e" would otherwise be read as another hexadecimal
  // digit of the escape. The sharp s exists in the code page and stays; the euro sign becomes "?".
  edit.SetText("Stra\xC3\x9F" "e \xE2\x82\xAC");  // the euro sign is not in code page 437
  EXPECT_EQ(edit.Text(), "Stra\xC3\x9F" "e ?");
  TTestEdit upper;
  upper.SetCharCase(TEditCharCase::ecUpperCase);
  upper.Type(U"abc\u00e9");
  EXPECT_EQ(upper.Text(), "ABC\xC3\x89");
  // Setting the case converts the text already stored, accented letters included, and not just
  // what is typed later.
  upper.SetCharCase(TEditCharCase::ecLowerCase);
  EXPECT_EQ(upper.Text(), "abc\xC3\xA9");
}

}  // namespace
}  // namespace xp
