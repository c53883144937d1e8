/*
 * Checks the parser that turns layout text into a tree of TFormObject blocks, and the formatter
 * that writes such a tree back as text. Small layouts are parsed and the resulting values, names
 * and line numbers compared; malformed ones must raise EParserError with an exact message and
 * line. Formatting is checked by parsing its output and formatting the result once more. No form
 * or control is created here: the tests stop at the tree.
 */
#include "platform/vcl/classes/FormText.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vcl/classes/Exceptions.h"

namespace vcl {
namespace {

// Wraps the written value as the only property of a minimal block. The count is checked with
// EXPECT because ASSERT cannot be used in a function that returns a value, so the return line
// itself guards against indexing an empty list.
TValue ValueOf(const std::string& written) {
  TFormObject object = ParseFormText("object Form1: TForm1\n  Value = " + written + "\nend\n");
  EXPECT_EQ(object.Properties.size(), 1u) << written;
  return object.Properties.empty() ? TValue{} : object.Properties[0].Value;
}

// Builds the expected value for a parenthesised list of strings, one item for each argument.
TValue Strings(std::initializer_list<const char*> texts) {
  std::vector<TValue> items;
  for (const char* text : texts) items.push_back(TValue::String(text));
  return TValue::List(std::move(items));
}

TEST(FormTextTest, ReadsEveryKindOfValue) {
  // Hexadecimal numbers are taken as 32-bit patterns, so $FFFFFFFF is -1. Codes after # are UTF-16
  // units and come out as UTF-8: #1050 is U+041A, the bytes D0 9A, while the pair 55357 and 56832
  // joins into one character of four bytes. List items are separated by white space alone, so 'a'
  // 'b' + 'c' gives two items, "a" and "bc".
  struct Case {
    const char* written;
    TValue value;
  } cases[] = {
      {"12", TValue::Integer(12)},
      {"-7", TValue::Integer(-7)},
      {"$FF", TValue::Integer(255)},
      {"$FFFFFFFF", TValue::Integer(-1)},
      {"-$10", TValue::Integer(-16)},
      {"1.5", TValue::Float(1.5)},
      {"-2.5E3", TValue::Float(-2500)},
      {"1E2", TValue::Float(100)},
      {"'Segoe UI'", TValue::String("Segoe UI")},
      {"''", TValue::String("")},
      {"'It''s'", TValue::String("It's")},
      {"#65#66", TValue::String("AB")},
      {"#$41'b'", TValue::String("Ab")},
      {"'a'#13#10'b'", TValue::String("a\r\nb")},
      {"'one ' +\n    'two' +\n    #33", TValue::String("one two!")},
      {"#1050#1074", TValue::String("\xD0\x9A\xD0\xB2")},
      {"#55357#56832", TValue::String("\xF0\x9F\x98\x80")},  // a surrogate pair
      {"'\xC3\x9C'", TValue::String("\xC3\x9C")},             // UTF-8 as it stands
      {"clBtnFace", TValue::Identifier("clBtnFace")},
      {"True", TValue::Identifier("True")},
      {"[akLeft, akTop]", TValue::Set({TValue::Identifier("akLeft"), TValue::Identifier("akTop")})},
      {"[]", TValue::Set({})},
      {"(\n 'a'\n 'b' + 'c')", Strings({"a", "bc"})},
      {"(\n      544\n      57)", TValue::List({TValue::Integer(544), TValue::Integer(57)})},
  };
  for (const auto& test : cases) EXPECT_EQ(ValueOf(test.written), test.value) << test.written;
}

TEST(FormTextTest, ReadsBinaryData) {
  struct Case {
    const char* written;
    // Expected values with zero bytes are built with an explicit length, since a plain literal
    // would end at the first zero.
    std::string bytes;
    int nextLine;
  } cases[] = {
      {"{}", "", 3},
      {"{\n  0aFf\n  00 7E}", std::string("\x0A\xFF\x00\x7E", 4), 5},
      {"{\r\n  00\r\n  01}", std::string("\x00\x01", 2), 5},
  };
  for (const auto& test : cases) {
    TFormObject object = ParseFormText(std::string("object A: TA\n  Data = ") + test.written + "\n  Tag = 1\nend");
    // An ASSERT, because the lines below index both properties.
    ASSERT_EQ(object.Properties.size(), 2u) << test.written;
    EXPECT_TRUE(object.Properties[0].Binary);
    EXPECT_EQ(object.Properties[0].Value.text, test.bytes) << test.written;
    EXPECT_FALSE(object.Properties[1].Binary);
    EXPECT_EQ(object.Properties[1].Line, test.nextLine) << test.written;
  }
}

TEST(FormTextTest, FormattedTextReadsBack) {
  TFormObject root{TFormObject::Kind::Inherited, "Form1", "TForm1", 0, {}, {}};
  std::string bytes;
  // The products wrap to single bytes. As 37 is odd, the 70 values all differ, and they include
  // zero and bytes above 127.
  for (int i = 0; i < 70; ++i) bytes += static_cast<char>(i * 37);
  std::vector<TValue> values = {
      TValue::Integer(-12), TValue::Float(2), TValue::Float(-0.125), TValue::String(""),
      TValue::String("It's a\r\n\tline"), TValue::String("\xC3\x9C"), TValue::Identifier("clBtnFace"),
      TValue::Set({TValue::Identifier("akLeft"), TValue::Identifier("akTop")}), TValue::Set({}),
      Strings({"a", "'b'"}), TValue::String(bytes), TValue::String("")};
  for (std::size_t i = 0; i < values.size(); ++i)
    root.Properties.push_back({"P" + std::to_string(i), values[i], 0, i + 2 >= values.size()});  // the last two binary
  // The child has no name and a dotted property name, two forms the formatter must write so that
  // they can be parsed again.
  root.Children.push_back({TFormObject::Kind::Object, "", "TTimer", 0, {{"Font.Size", TValue::Integer(9), 0}}, {}});

  std::string text = FormatFormText(root);
  TFormObject back = ParseFormText(text);
  // Line numbers are left out of the comparison: the tree built by hand has 0 everywhere, the
  // parsed one has real lines.
  EXPECT_EQ(back.kind, root.kind);
  EXPECT_EQ(back.Name, "Form1");
  ASSERT_EQ(back.Properties.size(), values.size()) << text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(back.Properties[i].Value, values[i]) << i << "\n" << text;
    EXPECT_EQ(back.Properties[i].Binary, root.Properties[i].Binary) << i;
  }
  ASSERT_EQ(back.Children.size(), 1u);
  EXPECT_EQ(back.Children[0].ClassName, "TTimer");
  EXPECT_EQ(back.Children[0].Properties[0].Name, "Font.Size");
  // Formatting the parsed tree must give the same text again, which also covers parts of the tree
  // not compared one by one.
  EXPECT_EQ(FormatFormText(back), text);
}

TEST(FormTextTest, ReadsNestedBlocksWithTheirLines) {
  const char* text =
      "\xEF\xBB\xBFinherited Main: TMainForm\r\n"
      "  Font.Color = clWhite\r\n"
      "  inline Frame1: TPageFrame [2]\r\n"
      "    object TTimer\r\n"
      "    end\r\n"
      "  end\r\n"
      "  OBJECT Panel1: TPanel\r\n"
      "  END\r\n"
      "end";
  // Besides nesting, this covers keywords in capitals and an index in brackets after the class,
  // which the parser accepts.
  TFormObject root = ParseFormText(text);
  EXPECT_EQ(root.kind, TFormObject::Kind::Inherited);
  EXPECT_EQ(root.Name, "Main");
  EXPECT_EQ(root.ClassName, "TMainForm");
  ASSERT_EQ(root.Properties.size(), 1u);
  EXPECT_EQ(root.Properties[0].Name, "Font.Color");
  EXPECT_EQ(root.Properties[0].Line, 2);
  ASSERT_EQ(root.Children.size(), 2u);
  const TFormObject& frame = root.Children[0];
  EXPECT_EQ(frame.kind, TFormObject::Kind::Inline);
  EXPECT_EQ(frame.Line, 3);
  ASSERT_EQ(frame.Children.size(), 1u);
  // With no colon in the header, the single word is the class and the name stays empty.
  EXPECT_EQ(frame.Children[0].Name, "");
  EXPECT_EQ(frame.Children[0].ClassName, "TTimer");
  EXPECT_EQ(root.Children[1].Name, "Panel1");
  EXPECT_EQ(root.Children[1].Line, 7);
}

TEST(FormTextTest, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "'object' expected on line 1"},
      {"Left = 1", "'object' expected on line 1"},
      {"object : TA\nend", "Identifier expected on line 1"},
      {"object A: TA\n", "'end' expected on line 2"},
      {"object A: TA\n  Left 10\nend", "'=' expected on line 2"},
      {"object A: TA\n  Left = ,\nend", "Invalid property value on line 2"},
      {"object A: TA\n  Caption = 'open\nend", "Unterminated string on line 2"},
      {"object A: TA\n  Caption = 'a' +\nend", "String expected on line 3"},
      {"object A: TA\n  Caption = #\nend", "Invalid character code on line 2"},
      {"object A: TA\n  Tag = 99999999999999999999\nend", "Invalid number on line 2"},
      {"object A: TA\n  Anchors = [akLeft akTop]\nend", "',' expected on line 2"},
      {"object A: TA\n  Lines.Strings = (\n 'a'\nend", "')' expected on line 4"},
      {"object A: TA\n\n  Glyph.Data = {\n    0A0G}\nend", "Invalid binary data of Glyph.Data on line 4"},
      {"object A: TA\n  Glyph.Data = {\n    0A0\n  }\nend", "Odd number of hex digits in binary data of Glyph.Data on line 2"},
      {"object A: TA\n  Glyph.Data = {0A 0B", "'}' expected on line 2"},
      {"object A: TA\n  Items = (\n    {00})\nend", "Binary data of Items cannot stand in a list on line 3"},
      {"object A: TA\n  Columns = <\n    item\n    end>\nend", "Collection Columns cannot be read from a layout on line 2"},
      {"object A: TA\nend\nobject B: TB\nend", "End of text expected on line 3"},
  };
  for (const auto& test : cases) {
    try {
      ParseFormText(test.text);
      ADD_FAILURE() << "no error for: " << test.text;
    } catch (const EParserError& e) {
      EXPECT_STREQ(e.what(), test.error) << test.text;
    }
  }
}

TEST(FormTextTest, DeepNestingIsRefusedNotRecursedInto) {
  std::string blocks, lists = "object A: TA\n  Items = ";
  for (int i = 0; i < 100000; ++i) blocks += "object B: TB\n";
  lists += std::string(100000, '(');
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {blocks, "Blocks nested deeper than 256 levels on line 257"},
      {lists, "Blocks nested deeper than 256 levels on line 2"},
  };
  for (const auto& test : cases) {
    try {
      ParseFormText(test.text);
      ADD_FAILURE() << "no error";
    } catch (const EParserError& e) {
      EXPECT_STREQ(e.what(), test.error);
    }
  }
  // The limit itself is still allowed: exactly MaxFormTextNesting blocks, each closed by its own
  // end, must parse.
  std::string deepest;
  for (int i = 0; i < MaxFormTextNesting; ++i) deepest += "object B: TB\n";
  for (int i = 0; i < MaxFormTextNesting; ++i) deepest += "end\n";
  EXPECT_EQ(ParseFormText(deepest).Children.size(), 1u);
}

}  // namespace
}  // namespace vcl
