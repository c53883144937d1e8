// The grid pack's editor providers: which provider each kind of control gets, and the expand, collapse,
// toggle and value answers, also for a control of the other kind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "controls/containers/ContainersStartup.h"
#include "controls/containers/automation/cxAutomation.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/grid/cxControls.h"

namespace xp {
namespace {

using namespace vcl;

// Keeps the dropped state in a public field, so a test can see what a provider changed without a
// real drop-down window.
class TTestDropDown : public TcxCustomDropDownEdit {
 public:
  bool DroppedDown() const override { return dropped; }
  void SetDroppedDown(bool value) override { dropped = value; }
  bool dropped = false;
};

// Like the drop-down above, a control whose state is a plain field that tests set and read
// directly.
class TTestCheckBox : public TcxCustomCheckBox {
 public:
  bool Checked() const override { return checked; }
  void SetChecked(bool value) override { checked = value; }
  bool checked = false;
  bool grayed = false;  // the pack's third state; the provider reads Checked only
};

// Neither a drop-down nor a check box, so it shows what the fallback for other controls is.
class TTestPane : public TcxControl {};

class GridEditorAutomationTest : public testing::Test {
 protected:
  // Runs before each test, so the start-up has to bear repeated calls in one process.
  void SetUp() override { InitializeContainers(); }

  template <class TProvider>
  rt::ComPtr<TProvider> ProviderFor(TComponent& control) {
    // Builds the provider straight over the control, without the factory's choice by kind. That is
    // what lets a test put a provider over a control of the wrong kind.
    return rt::CreateInterfaced<TProvider>(&control);
  }
  int ExpandState(TcxCustomDropDownEditAutomation& provider) {
    // No expand state has the value -1, so a getter that returns S_OK without writing the state
    // shows up in the caller's comparison. ToggleState does the same.
    int state = -1;
    EXPECT_EQ(provider.Get_ExpandCollapseState(state), rt::S_OK);
    return state;
  }
  int ToggleState(TcxCustomCheckBoxAutomation& provider) {
    int state = -1;
    EXPECT_EQ(provider.Get_ToggleState(state), rt::S_OK);
    return state;
  }

  TTestDropDown dropDown;
  TTestCheckBox checkBox;
  TTestPane pane;
};

TEST_F(GridEditorAutomationTest, EachKindGetsItsOwnProvider) {
  struct Case {
    TControl* control;
    const void* provider;
  };
  // The map's key is the address of the provider class's type_info, so the cases compare pointers,
  // not class names. The pane falls to the base provider.
  for (const Case& c : {Case{&dropDown, &typeid(TcxCustomDropDownEditAutomation)},
                        Case{&checkBox, &typeid(TcxCustomCheckBoxAutomation)},
                        Case{&pane, &typeid(TBaseControlAutomation)}}) {
    const AutomationControlMap* map = AutomationFactory().FindAutomationClass(*c.control);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->AutomationKey, c.provider) << c.control->ClassType().ClassName();
  }
}

TEST_F(GridEditorAutomationTest, EachKindAnswersTheWindowRequestWithItsProviderUntilItDies) {
  struct Case {
    // Controls are made inside the loop because each one is destroyed there while its provider is
    // still held.
    std::function<std::unique_ptr<TcxControl>()> make;
    int controlType;
  };
  const Case cases[] = {
      {[] { return std::make_unique<TTestDropDown>(); }, UIA_ComboBoxControlTypeId},
      {[] { return std::make_unique<TTestCheckBox>(); }, UIA_CheckBoxControlTypeId},
      {[] { return std::make_unique<TTestPane>(); }, UIA_PaneControlTypeId},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TcxControl> control = c.make();
    control->SetName("edtValue");
    const LRESULT answer = control->Perform(WM_GETOBJECT);
    // This reference keeps the provider alive past the control's end, which the last check of the
    // loop needs.
    rt::ComPtr<IRawElementProviderSimple> provider = UiaProviderOfWindow(*control);
    ASSERT_TRUE(provider) << control->ClassType().ClassName();
    // The message's answer is the provider's own address as an integer.
    EXPECT_EQ(answer, reinterpret_cast<LRESULT>(provider.get()));
    TVariant value;
    provider->GetPropertyValue(UIA_ControlTypePropertyId, value);
    EXPECT_EQ(value.lVal, c.controlType) << control->ClassType().ClassName();
    // The next request gets the same provider.
    control->Perform(WM_GETOBJECT);
    // Equal pointers mean that the provider is kept with the control and not made anew for each
    // request.
    EXPECT_EQ(UiaProviderOfWindow(*control), provider);

    control.reset();
    // The control is gone but the provider is not: it has to notice this and answer S_FALSE
    // instead of reading the dead control's name.
    EXPECT_EQ(provider->GetPropertyValue(UIA_NamePropertyId, value), rt::S_FALSE);
  }
}

TEST_F(GridEditorAutomationTest, WithoutTheStartUpTheWindowRequestIsAnsweredWithNothing) {
  // The routine is global, so it is put back at the end for the tests that follow. The checks
  // between are EXPECT and not ASSERT, since an ASSERT that failed would return before the
  // restore.
  const TcxAutomationRoutine routine = cxAutomationControlRoutine;
  cxAutomationControlRoutine = nullptr;
  EXPECT_EQ(pane.Perform(WM_GETOBJECT), 0);
  EXPECT_FALSE(UiaProviderOfWindow(pane));
  cxAutomationControlRoutine = routine;
}

TEST_F(GridEditorAutomationTest, ADropDownEditorExpandsAndCollapses) {
  auto provider = ProviderFor<TcxCustomDropDownEditAutomation>(dropDown);
  EXPECT_EQ(provider->GetUIControlType(), UIA_ComboBoxControlTypeId);
  rt::ComPtr<rt::IInterface> pattern;
  // The pattern comes back as a general interface and is then queried for the expand and collapse
  // one; the calls below go through that, as a client's would.
  ASSERT_EQ(provider->GetPatternProvider(UIA_ExpandCollapsePatternId, pattern), rt::S_OK);
  auto expandCollapse = pattern.As<IExpandCollapseProvider>();
  ASSERT_TRUE(expandCollapse);
  EXPECT_EQ(expandCollapse->Expand(), rt::S_OK);
  EXPECT_TRUE(dropDown.dropped);
  // Read through the provider as well as from the field, so both directions are checked: the call
  // reaches the control and the control's state reaches the client.
  EXPECT_EQ(ExpandState(*provider), ExpandCollapseState_Expanded);
  EXPECT_EQ(expandCollapse->Collapse(), rt::S_OK);
  EXPECT_FALSE(dropDown.dropped);
  EXPECT_EQ(ExpandState(*provider), ExpandCollapseState_Collapsed);
}

TEST_F(GridEditorAutomationTest, ACheckBoxTogglesAndTakesOnlyTheExactWord) {
  auto provider = ProviderFor<TcxCustomCheckBoxAutomation>(checkBox);
  EXPECT_EQ(provider->GetUIControlType(), UIA_CheckBoxControlTypeId);
  rt::ComPtr<rt::IInterface> pattern;
  ASSERT_EQ(provider->GetPatternProvider(UIA_TogglePatternId, pattern), rt::S_OK);
  auto toggle = pattern.As<IToggleProvider>();
  ASSERT_TRUE(toggle);
  EXPECT_EQ(toggle->Toggle(), rt::S_OK);
  EXPECT_TRUE(checkBox.checked);
  EXPECT_EQ(ToggleState(*provider), ToggleState_On);
  EXPECT_EQ(provider->GetStateValue(), "Checked");
  struct Case {
    const char* value;
    bool checked;
  };
  for (const Case& c : {Case{"Checked", true}, Case{"checked", false}, Case{"Checked ", false}, Case{"", false},
                        Case{"Unchecked", false}}) {
    // Each case starts from the opposite state, so it passes only if the provider really wrote.
    // "checked" starts from true and must end false: case and a trailing blank count, and a word
    // other than "Checked" clears the box.
    checkBox.checked = !c.checked;
    provider->SetStateValue(c.value);
    EXPECT_EQ(checkBox.checked, c.checked) << '"' << c.value << '"';
  }
  // A grayed box reports by Checked: only on or off.
  checkBox.grayed = true;
  checkBox.checked = false;
  // The third state is set in the field but does not turn the answer into the indeterminate one.
  EXPECT_EQ(ToggleState(*provider), ToggleState_Off);
  EXPECT_EQ(provider->GetStateValue(), "Unchecked");
}

TEST_F(GridEditorAutomationTest, AProviderOverAnotherKindOfControlChangesNothingAndReportsDefaults) {
  auto dropDownProvider = ProviderFor<TcxCustomDropDownEditAutomation>(checkBox);
  // Succeeds although a check box cannot expand: a client sees no error, only a state that stays
  // collapsed.
  EXPECT_EQ(dropDownProvider->Expand(), rt::S_OK);
  EXPECT_EQ(ExpandState(*dropDownProvider), ExpandCollapseState_Collapsed);
  EXPECT_FALSE(checkBox.checked);

  auto checkProvider = ProviderFor<TcxCustomCheckBoxAutomation>(dropDown);
  EXPECT_EQ(checkProvider->Toggle(), rt::S_OK);
  // Here the default is the indeterminate state and "Undefined", unlike an unchecked box, which
  // reports off and "Unchecked".
  EXPECT_EQ(ToggleState(*checkProvider), ToggleState_Indeterminate);
  EXPECT_EQ(checkProvider->GetStateValue(), "Undefined");
  checkProvider->SetStateValue("Checked");
  EXPECT_FALSE(dropDown.dropped);

  // Other patterns are the base provider's.
  rt::ComPtr<rt::IInterface> pattern;
  // A pattern that is not supported is still answered with S_OK, only with an empty pointer, so
  // callers must test the pointer and not the result code.
  EXPECT_EQ(checkProvider->GetPatternProvider(UIA_ExpandCollapsePatternId, pattern), rt::S_OK);
  EXPECT_FALSE(pattern);
}

}  // namespace
}  // namespace xp
