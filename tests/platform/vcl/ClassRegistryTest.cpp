/*
 * Looks classes up by name, compares their ancestry, creates objects through their metaclass and
 * sets published properties by name. Two page classes form a small family created from an int,
 * next to the component family created without arguments, so the tests can show that a metaclass
 * refuses a caller who asks with another family's base or arguments. The property test runs a
 * table of values against one panel and then reads the panel's own getters, which ties the by-name
 * route to the typed setters.
 */
#include "platform/vcl/classes/TMetaClass.h"

#include <gtest/gtest.h>

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "tests/platform/vcl/TestControls.h"

namespace vcl::test {

// A family created by name with an argument, as the wizard's pages are.
class TTestPage : public TPersistent {
  // The alias under this line names the family's base and its argument list, so
  // Create<TTestPage>(7) fits the class and Create<TComponent>() does not.
  VCL_CLASS(TTestPage, TPersistent)
  using TConstructor = TConstructorOf<TTestPage, int>;

  explicit TTestPage(int data) : Data(data) {}
  // Being pure, this keeps TTestPage abstract, which is why its metaclass answers false to
  // CanCreate.
  virtual std::string Title() const = 0;
  int Data;
};

// Inherits the int constructor and overrides Title, so unlike its parent it is concrete and can be
// created from the family's argument.
class TTestWelcomePage : public TTestPage {
  VCL_CLASS(TTestWelcomePage, TTestPage)

  using TTestPage::TTestPage;
  std::string Title() const override { return "Welcome"; }
};

VCL_DEFINE_CLASS(TTestPage) {}
VCL_DEFINE_CLASS(TTestWelcomePage) {}

namespace {

class ClassRegistryTest : public VclTest {};

TEST_F(ClassRegistryTest, CreatesComponentsByClassName) {
  // The lookup ignores case, while ClassName gives back the spelling of the declaration.
  const TMetaClass& meta = FindClass("ttestpanel");
  EXPECT_EQ(meta.ClassName(), "TTestPanel");
  TComponent owner;
  // The owner takes over the created object and returns a reference to it, so the panel lives as
  // long as the owner does.
  TComponent& made = owner.InsertComponent(meta.Create<TComponent>());
  auto* panel = dynamic_cast<TTestPanel*>(&made);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->ClassName(), "TTestPanel");
  EXPECT_EQ(panel->Owner(), &owner);

  auto form = FindClass("TForm").Create<TComponent>();
  EXPECT_NE(dynamic_cast<TForm*>(form.get()), nullptr);
}

TEST_F(ClassRegistryTest, DerivesFromChecks) {
  const TMetaClass& panel = TTestPanel::StaticClass();
  // The list begins with the class itself: InheritsFrom counts a class as inheriting from itself.
  for (const TMetaClass* ancestor : {&TTestPanel::StaticClass(), &TCustomControl::StaticClass(),
                                     &TWinControl::StaticClass(), &TControl::StaticClass(),
                                     &TComponent::StaticClass(), &TPersistent::StaticClass(), &TObject::StaticClass()})
    EXPECT_TRUE(panel.InheritsFrom(*ancestor)) << ancestor->ClassName();
  // Graphic controls are a separate branch from windowed ones, and ancestry is not symmetric, so
  // the next check asks it the wrong way round.
  EXPECT_FALSE(panel.InheritsFrom(TGraphicControl::StaticClass()));
  EXPECT_FALSE(TControl::StaticClass().InheritsFrom(panel));
  EXPECT_EQ(TObject::StaticClass().ClassParent(), nullptr);
  TTestLabel label;
  EXPECT_TRUE(label.InheritsFrom(TGraphicControl::StaticClass()));
}

TEST_F(ClassRegistryTest, ClassesOfAnotherFamilyAreCreatedWithTheirArguments) {
  const TMetaClass& meta = FindClass("TTestWelcomePage");
  ASSERT_TRUE(meta.InheritsFrom(TTestPage::StaticClass()));
  // The 7 passes through the inherited constructor into Data, and the caller owns the page.
  std::unique_ptr<TTestPage> page = meta.Create<TTestPage>(7);
  EXPECT_EQ(page->Title(), "Welcome");
  EXPECT_EQ(page->Data, 7);
  // Abstract classes and classes asked for with another family's arguments are not made.
  EXPECT_FALSE(TTestPage::StaticClass().CanCreate());
  EXPECT_THROW(TTestPage::StaticClass().Create<TTestPage>(1), EInvalidOperation);
  EXPECT_THROW(meta.Create<TComponent>(), EInvalidOperation);
  // TPersistent lies above TComponent, so it cannot stand in for one.
  EXPECT_THROW(TPersistent::StaticClass().Create<TComponent>(), EInvalidOperation);
}

TEST_F(ClassRegistryTest, UnknownClassNames) {
  EXPECT_EQ(GetClass("TNoSuchClass"), nullptr);
  // The message matters here as well as the type, hence a try block; ADD_FAILURE is reached only
  // if FindClass returned.
  try {
    FindClass("TNoSuchClass");
    ADD_FAILURE();
  } catch (const EClassNotFound& e) {
    EXPECT_STREQ(e.what(), "Class TNoSuchClass not found");
  }
}

TEST_F(ClassRegistryTest, PublishedPropertiesAreSetByNameThroughTypedSetters) {
  TTestPanel panel;
  const TMetaClass& meta = panel.ClassType();
  // The cases run in order on the same panel, so a refused value must leave the accepted one in
  // place. Width takes 120, then refuses the string "120" and 1LL << 40, which cut to 32 bits
  // would be 0; the check after the loop still expects 120.
  struct Case {
    const char* property;
    TValue value;
    bool accepted;
  } cases[] = {
      {"align", TValue::Identifier("alTop"), true},
      {"Align", TValue::Identifier("alNowhere"), false},
      {"Align", TValue::Integer(1), false},
      {"Width", TValue::Integer(120), true},
      {"Width", TValue::String("120"), false},
      {"Width", TValue::Integer(1LL << 40), false},  // beyond an int
      {"Cursor", TValue::Identifier("crHandPoint"), true},
      {"Cursor", TValue::Integer(70000), false},  // beyond a cursor number
      {"Color", TValue::Identifier("clBtnFace"), true},
      {"Visible", TValue::Identifier("false"), true},
      {"Visible", TValue::Identifier("Maybe"), false},
      {"Anchors", TValue::Set({TValue::Identifier("akLeft"), TValue::Identifier("akBottom")}), true},
      {"Anchors", TValue::Set({TValue::Identifier("akMiddle")}), false},
      {"Caption", TValue::String("Next"), true},
      {"Tag", TValue::Integer(-5), true},
  };
  for (const auto& test : cases) {
    const TPropertyInfo* property = meta.FindProperty(test.property);
    ASSERT_NE(property, nullptr) << test.property;
    // A value of the wrong kind or an unknown identifier is reported by a false result, not by an
    // exception.
    EXPECT_EQ(property->SetValue(panel, test.value), test.accepted) << test.property;
  }
  EXPECT_EQ(panel.Align(), alTop);
  EXPECT_EQ(panel.Width(), 120);
  EXPECT_EQ(panel.Cursor(), crHandPoint);
  EXPECT_EQ(panel.Color(), clBtnFace);
  EXPECT_FALSE(panel.Visible());
  EXPECT_EQ(panel.Anchors(), (TAnchors{akLeft, akBottom}));
  EXPECT_EQ(panel.Caption(), "Next");
  EXPECT_EQ(panel.Tag(), -5);
  EXPECT_EQ(meta.FindProperty("Anchors")->GetValue(panel),
            TValue::Set({TValue::Identifier("akLeft"), TValue::Identifier("akBottom")}));
  // The value was set as "false" but reads back in the canonical spelling.
  EXPECT_EQ(meta.FindProperty("Visible")->GetValue(panel), TValue::Identifier("False"));

  const TPropertyInfo* font = meta.FindProperty("Font");
  ASSERT_EQ(font->Kind, TPropertyKind::Object);
  // An object property is changed through the object it holds: GetObject gives the panel's own
  // font, so setting Style on it shows up in panel.Font().
  TPersistent& fontObject = font->GetObject(panel);
  EXPECT_TRUE(fontObject.ClassType().FindProperty("Style")->SetValue(
      fontObject, TValue::Set({TValue::Identifier("fsBold")})));
  EXPECT_EQ(panel.Font().Style(), (TFontStyles{fsBold}));

  EXPECT_EQ(meta.FindProperty("OnClick")->Kind, TPropertyKind::Event);
  EXPECT_EQ(meta.FindProperty("NoSuchProperty"), nullptr);
  EXPECT_EQ(TTestLabel::StaticClass().FindProperty("Padding"), nullptr);  // windowed controls only
}

}  // namespace
}  // namespace vcl::test
