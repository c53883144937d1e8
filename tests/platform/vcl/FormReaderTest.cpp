/*
 * Checks how a textual form layout is applied to a form whose constructor has already built its
 * controls. Each test creates a form, passes it with the layout text to ReadFormAsInherited, then
 * compares either the resulting properties or the message of the exception. The layout only
 * changes components the form or its frames already own, so the names set in the constructors are
 * the link between text and objects. Loaded overrides record their order in one global list, which
 * the fixture empties before each test. The last test goes the other way too, storing a binary
 * property as text and reading it back.
 */
#include "platform/vcl/classes/FormReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/files/Stream.h"
#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/classes/TFiler.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TCustomFrame.h"
#include "platform/vcl/controls/TTimer.h"
#include "tests/platform/vcl/TestControls.h"

namespace vcl::test {

// Filled by the Loaded overrides of the sample frame and form. It outlives a single test, so the
// fixture has to clear it.
std::vector<std::string> loadedOrder;

// A page frame that owns its controls, as the wizard's frames do.
class TSampleFrame : public TFrame {
  VCL_CLASS(TSampleFrame, TFrame)

  TSampleFrame() {
    // Names are unique only within their owner: the layout reaches this label inside the frame's
    // block, and the same name directly under the form is refused.
    Label_SubTitle.SetName("Label_SubTitle");
    Label_SubTitle.SetParent(this);
    Edit_Path.SetName("Edit_Path");
    Edit_Path.SetParent(this);
  }
  void Loaded() override {
    TFrame::Loaded();
    loadedOrder.push_back(Name());
  }

  // These initializers run before the constructor body, so the references are bound by the time
  // the body names and parents the controls.
  TTestLabel& Label_SubTitle = NewComponent<TTestLabel>();
  TTestEdit& Edit_Path = NewComponent<TTestEdit>();
};

class TSampleForm : public TForm {
  VCL_CLASS(TSampleForm, TForm)

  TSampleForm() {
    // This name survives loading whatever the layout's root block is called, and the error
    // messages quote it as the parent.
    SetName("MainForm");
    SetBounds(0, 0, 640, 480);
    // Sets the name and the parent together, since the reader checks both: a control must be found
    // by name and must already be a child of the block that encloses it in the text.
    auto place = [&](TControl& control, const char* name, TWinControl* parent) {
      control.SetName(name);
      control.SetParent(parent);
    };
    place(Panel_Buttons, "Panel_Buttons", this);
    Panel_Buttons.SetAlign(alBottom);
    place(Button_Next, "Button_Next", &Panel_Buttons);
    Button_Next.SetAlign(alRight);
    place(Button_Back, "Button_Back", &Panel_Buttons);
    Button_Back.SetAlign(alRight);
    place(Label_Title, "Label_Title", this);
    place(Frame_Page, "Frame_Page", this);
    Frame_Page.SetAlign(alClient);
    // The timer gets a name but no parent; the name is all the layout needs to reach it.
    StatusTimer.SetName("StatusTimer");
  }
  void Loaded() override {
    TForm::Loaded();
    loadedOrder.push_back(Name());
  }

  TTestPanel& Panel_Buttons = NewComponent<TTestPanel>();
  TTestPanel& Button_Next = NewComponent<TTestPanel>();
  TTestPanel& Button_Back = NewComponent<TTestPanel>();
  TTestLabel& Label_Title = NewComponent<TTestLabel>();
  TSampleFrame& Frame_Page = NewComponent<TSampleFrame>();
  TTimer& StatusTimer = NewComponent<TTimer>();
};

VCL_DEFINE_CLASS(TSampleFrame) {}
VCL_DEFINE_CLASS(TSampleForm) {}

namespace {

std::string ReadDataFile(const char* name) {
  auto path = std::filesystem::path(QUENOR_SOURCE_DIR) / "tests" / "data" / "platform" /
              "vcl" / name;
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class FormReaderTest : public VclTest {
 protected:
  void SetUp() override {
    VclTest::SetUp();
    // Without this, the names recorded by an earlier test in the same process would appear in the
    // next comparison.
    loadedOrder.clear();
  }
};

TEST_F(FormReaderTest, ALayoutFileSetsTheNestedControlsOfAForm) {
  TSampleForm form;
  ReadFormAsInherited(form, ReadDataFile("Form_Sample.layout"));

  EXPECT_EQ(form.Name(), "MainForm");
  EXPECT_EQ(form.Caption(), "Quenor 'Studio' Installer");
  // The constructor set 640 by 480, so this size can only come from the layout.
  EXPECT_EQ(form.ClientWidth(), 800);
  EXPECT_EQ(form.ClientHeight(), 570);
  EXPECT_EQ(form.Color(), clBlack);
  EXPECT_EQ(form.Font().Name(), "Segoe UI");
  EXPECT_EQ(form.Font().Height(), -12);
  EXPECT_EQ(form.Position(), poScreenCenter);
  EXPECT_EQ(form.BorderStyle(), bsNone);
  EXPECT_EQ(form.BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));

  // Aligned with margins at the bottom, and the buttons aligned inside it.
  EXPECT_EQ(form.Panel_Buttons.BoundsRect(), Bounds(240, 570 - 16 - 57, 800 - 240 - 16, 57));
  // Coordinates are relative to the panel, which is 800 - 240 - 16 = 544 wide. A button 90 wide
  // aligned to its right edge therefore starts at 454.
  EXPECT_EQ(form.Button_Next.BoundsRect(), Bounds(544 - 90, 0, 90, 57));
  EXPECT_EQ(form.Button_Next.Caption(), "Next >");
  EXPECT_EQ(form.Button_Next.TabOrder(), 1);
  EXPECT_TRUE(form.Button_Next.ShowHint());
  EXPECT_EQ(form.Button_Next.Hint(), "Go on");
  EXPECT_FALSE(form.Button_Back.Visible());
  EXPECT_EQ(form.Button_Next.Font().Color(), clWhite);  // through the parents

  EXPECT_EQ(form.Label_Title.Caption(), "Welcome to the\r\ninstaller");
  EXPECT_FALSE(form.Label_Title.ParentFont());
  EXPECT_EQ(form.Label_Title.Font().Height(), -24);
  EXPECT_EQ(form.Label_Title.Font().Color(), clWhite);
  // The width takes 8 for each character of the caption, the line break included: 14 + 2 + 9 = 25.
  EXPECT_EQ(form.Label_Title.BoundsRect(), Bounds(24, 16, 8 * 25, 16));  // sized once loaded

  // The frame fills what the bottom panel leaves. The panel takes its height of 57 and its margin
  // of 16, so 570 - 73 = 497.
  EXPECT_EQ(form.Frame_Page.BoundsRect(), Bounds(0, 0, 800, 497));
  EXPECT_EQ(form.Frame_Page.Padding().Left(), 8);
  EXPECT_EQ(form.Frame_Page.Label_SubTitle.Caption(), "Subtitle");
  // Each string of the list is followed by a line break in Text, the last one too.
  EXPECT_EQ(form.Frame_Page.Edit_Path.Lines().Text(), "C:\\Program Files\\Quenor\r\nsecond line\r\n");
  EXPECT_DOUBLE_EQ(form.Frame_Page.Edit_Path.Ratio(), 1.5);
  EXPECT_EQ(form.StatusTimer.Interval(), 300u);
  EXPECT_FALSE(form.StatusTimer.Enabled());

  // Loaded reaches the form before the frame it owns, and each of them once.
  EXPECT_EQ(loadedOrder, (std::vector<std::string>{"MainForm", "Frame_Page"}));
  for (TComponent* component : {static_cast<TComponent*>(&form), static_cast<TComponent*>(&form.Frame_Page),
                                static_cast<TComponent*>(&form.Frame_Page.Edit_Path)})
    EXPECT_TRUE(component->ComponentState().Empty()) << component->Name();
}

// The root block stands for the form passed in, so its name is not looked up, its unknown class
// raises no error and the form keeps the name from its constructor.
TEST_F(FormReaderTest, TheRootsNameAndClassInTheFileDoNotMatter) {
  TSampleForm form;
  ReadFormAsInherited(form, "object Other: TSomethingElse\n  Caption = 'x'\nend");
  EXPECT_EQ(form.Name(), "MainForm");
  EXPECT_EQ(form.Caption(), "x");
}

// Covers three stages: finding the component, checking its parent, and setting a property.
// Button_Next, for example, exists but sits in Panel_Buttons, so a block directly under the root
// is refused as a wrong parent, not as a missing name. A string given for Align is refused because
// the value must be an identifier, even though the text spells a valid one.
TEST_F(FormReaderTest, RefusedLayoutsNameTheLine) {
  struct Case {
    const char* body;  // inside "object F: TSampleForm" ... "end", from line 2
    const char* error;
  } cases[] = {
      {"  object Panel_Missing: TTestPanel\n  end\n", "Ancestor for 'Panel_Missing' not found on line 2"},
      {"  object Panel_Buttons: TNoSuchPanel\n  end\n", "Class TNoSuchPanel not found on line 2"},
      {"  object Button_Next: TTestPanel\n  end\n", "Control 'Button_Next' is not a child of 'MainForm' on line 2"},
      {"  object Label_SubTitle: TTestLabel\n  end\n", "Ancestor for 'Label_SubTitle' not found on line 2"},
      {"  object Panel_Buttons: TTestPanel\n    object Label_Title: TTestLabel\n    end\n  end\n",
       "Control 'Label_Title' is not a child of 'Panel_Buttons' on line 3"},
      {"  object Panel_Buttons: TTestPanel\n    OnClick = Panel_ButtonsClick\n  end\n",
       "Event OnClick cannot be set from a layout on line 3"},
      {"  ActiveControl = Button_Next\n", "Component reference ActiveControl cannot be set from a layout on line 2"},
      {"  Colour = clRed\n", "Property Colour does not exist on line 2"},
      {"  Font.Colour = clRed\n", "Property Font.Colour does not exist on line 2"},
      {"  Caption.Text = 'x'\n", "Property Caption.Text does not exist on line 2"},
      {"  Font = 'Arial'\n", "Invalid value for property Font on line 2"},
      {"\n  Align = 'alTop'\n", "Invalid value for property Align on line 3"},
      {"  Color = clNotAColour\n", "Invalid value for property Color on line 2"},
      {"  inline Frame_Page: TSampleFrame\n    object Edit_Path: TTestEdit\n      Lines.Strings = (1 2)\n"
       "    end\n  end\n",
       "Invalid value for property Lines.Strings on line 4"},
      {"  inline Frame_Page: TSampleFrame\n    object Edit_Path: TTestEdit\n      Lines = ('a')\n    end\n  end\n",
       "Invalid value for property Lines on line 4"},
  };
  for (const auto& test : cases) {
    // Each case gets its own form, because a refused layout may have changed properties before it
    // reached the error.
    TSampleForm form;
    try {
      ReadFormAsInherited(form, std::string("object F: TSampleForm\n") + test.body + "end\n");
      // ADD_FAILURE does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << "no error for: " << test.body;
    } catch (const win::EReadError& e) {
      EXPECT_STREQ(e.what(), test.error);
    }
    // Whatever was read is loaded again, not left half-way.
    EXPECT_FALSE(form.ComponentState().Contains(csLoading));
    // Some cases fail inside this panel's block, so the nested component is checked as well as the
    // root.
    EXPECT_FALSE(form.Panel_Buttons.ComponentState().Contains(csLoading));
  }
  TSampleForm form;
  // One hex digit is half a byte, so the text itself is malformed: this surfaces as the parser's
  // exception, not as the reader's EReadError.
  EXPECT_THROW(ReadFormAsInherited(form, "object F: TSampleForm\n  Caption = {0}\nend"), EParserError);
}

// A form that stores a blob of its own: a length, then the bytes.
class TBlobForm : public TForm, public TDefinedProperties {
  VCL_CLASS(TBlobForm, TForm)

  void DefineProperties(TFiler& filer) override {
    filer.DefineBinaryProperty(
        "Blob",
        [this](win::TStream& stream) {
          // The two functions must agree on the format: a 4-byte length in the machine's byte
          // order, then exactly that many bytes.
          std::uint32_t length = 0;
          stream.ReadBuffer(&length, 4);
          // The string must have its full size before the next call, which writes straight into
          // its buffer.
          blob.assign(length, '\0');
          stream.ReadBuffer(blob.data(), length);
        },
        [this](win::TStream& stream) {
          auto length = static_cast<std::uint32_t>(blob.size());
          stream.WriteBuffer(&length, 4);
          stream.WriteBuffer(blob.data(), length);
        },
        !blob.empty());
  }

  std::string blob;
};

VCL_DEFINE_CLASS(TBlobForm) {}

TEST_F(FormReaderTest, DefinedBinaryPropertiesRoundTripThroughTheText) {
  TBlobForm written;
  EXPECT_TRUE(WriteDefinedProperties(written).empty());  // nothing to store, nothing written
  // 300 bytes take in all 256 byte values, zero included, and then 0 to 43 again. The length,
  // 0x12C, also needs more than one byte.
  for (int i = 0; i < 300; ++i) written.blob += static_cast<char>(i);
  TFormObject block{TFormObject::Kind::Object, "Form", "TBlobForm", 0, WriteDefinedProperties(written), {}};
  ASSERT_EQ(block.Properties.size(), 1u);
  EXPECT_EQ(block.Properties[0].Name, "Blob");

  TBlobForm read;
  // Goes through formatted text and back, so the formatter, the parser and the reader all have to
  // keep the bytes.
  ReadFormAsInherited(read, FormatFormText(block));
  EXPECT_EQ(read.blob, written.blob);

  // The first value declares 3 bytes and holds 4, so "abc" is read and one byte is left over,
  // which is an error. The second declares 5 and holds 3, so the stream runs out. The third is a
  // quoted string where binary data is needed.
  struct Case {
    const char* value;
    const char* error;
  } cases[] = {
      {"{0300000061626364}", "Binary data of Blob was not read whole on line 2"},
      {"{05000000616263}", "Stream read error on line 2"},
      {"'abc'", "Invalid value for property Blob on line 2"},
  };
  for (const auto& test : cases) {
    TBlobForm form;
    try {
      ReadFormAsInherited(form, std::string("object F: TBlobForm\n  Blob = ") + test.value + "\nend\n");
      ADD_FAILURE() << test.value;
    } catch (const win::EReadError& e) {
      EXPECT_STREQ(e.what(), test.error);
    }
  }
}

}  // namespace
}  // namespace vcl::test
