#pragma once
// Automation providers of the self-drawn controls: a process-wide factory maps control classes to
// provider classes by priority and answers WM_GETOBJECT; the providers tell the name, control type,
// enabled state and value of a control and invoke it.
#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/classes/TMetaClass.h"
#include "runtime/host/Interfaces.h"

namespace vcl {
class TComponent;
class TControl;
class TWinControl;
class TCustomForm;
}  // namespace vcl

namespace xp {

using rt::HRESULT;

inline constexpr HRESULT UIA_E_ELEMENTNOTAVAILABLE = static_cast<HRESULT>(0x80040201);
inline constexpr int ProviderOptions_ClientSideProvider = 1, ProviderOptions_ServerSideProvider = 2;
inline constexpr int UIA_InvokePatternId = 10000, UIA_ValuePatternId = 10002, UIA_ExpandCollapsePatternId = 10005,
                     UIA_TogglePatternId = 10015;
inline constexpr int UIA_ControlTypePropertyId = 30003, UIA_NamePropertyId = 30005, UIA_IsEnabledPropertyId = 30010,
                     UIA_AutomationIdPropertyId = 30011, UIA_ClassNamePropertyId = 30012;
inline constexpr int UIA_ButtonControlTypeId = 50000, UIA_CheckBoxControlTypeId = 50002,
                     UIA_ComboBoxControlTypeId = 50003, UIA_EditControlTypeId = 50004,
                     UIA_HyperlinkControlTypeId = 50005, UIA_MenuItemControlTypeId = 50011,
                     UIA_ProgressBarControlTypeId = 50012, UIA_RadioButtonControlTypeId = 50013,
                     UIA_TextControlTypeId = 50020, UIA_WindowControlTypeId = 50032, UIA_PaneControlTypeId = 50033;

enum class TVarType { VT_EMPTY = 0, VT_I4 = 3, VT_BSTR = 8, VT_BOOL = 11 };
using enum TVarType;
struct TVariant {
  TVarType vt = VT_EMPTY;
  int lVal = 0;
  bool boolVal = false;
  std::string bstrVal;
};

class IRawElementProviderSimple : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{D6DD68D1-86FD-4332-8666-9ABEDEA2D24C}");
  virtual HRESULT get_ProviderOptions(int& options) = 0;
  virtual HRESULT GetPatternProvider(int patternId, rt::ComPtr<rt::IInterface>& provider) = 0;
  virtual HRESULT GetPropertyValue(int propertyId, TVariant& value) = 0;
  virtual HRESULT get_HostRawElementProvider(rt::ComPtr<IRawElementProviderSimple>& provider) = 0;
};
class IValueProvider : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{C7935180-6FB3-4201-B174-7DF73ADBF64A}");
  virtual HRESULT SetValue(const std::string& value) = 0;
  virtual HRESULT get_Value(std::string& value) = 0;
  virtual HRESULT get_IsReadOnly(bool& readOnly) = 0;
};
class IInvokeProvider : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{54FCB24B-E18E-47A2-B4D3-ECCBE77599A2}");
  virtual HRESULT Invoke() = 0;
};
// The control's reference to its provider: Detach makes the provider forget the control.
// Collapsed 0, expanded 1.
class IExpandCollapseProvider : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{D847D3A5-CAB0-4A98-8C32-ECB45C59AD24}");
  virtual HRESULT Expand() = 0;
  virtual HRESULT Collapse() = 0;
  virtual HRESULT get_ExpandCollapseState(int& state) = 0;
};

// Off 0, on 1, indeterminate 2.
enum TToggleState { ToggleState_Off = 0, ToggleState_On = 1, ToggleState_Indeterminate = 2 };
class IToggleProvider : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{56D00BD0-C4F4-433C-A836-1A52A57E0892}");
  virtual HRESULT Toggle() = 0;
  virtual HRESULT get_ToggleState(int& state) = 0;
};

class IControlAutomation : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{D79E676B-BE02-4BA7-A530-785BEF13EA34}");
  virtual void Detach() = 0;
};

class TControlAutomation
    : public rt::TInterfacedObject<IControlAutomation, IRawElementProviderSimple, IValueProvider, IInvokeProvider> {
 public:
  explicit TControlAutomation(vcl::TComponent* component) : FComponent(component) {}

  HRESULT get_ProviderOptions(int& options) override;
  HRESULT GetPatternProvider(int patternId, rt::ComPtr<rt::IInterface>& provider) override;
  HRESULT GetPropertyValue(int propertyId, TVariant& value) override;
  HRESULT get_HostRawElementProvider(rt::ComPtr<IRawElementProviderSimple>& provider) override;
  HRESULT SetValue(const std::string& value) override {
    SetStateValue(value);
    return rt::S_OK;
  }
  HRESULT get_Value(std::string& value) override {
    value = GetStateValue();
    return rt::S_OK;
  }
  HRESULT get_IsReadOnly(bool& readOnly) override {
    readOnly = GetStateIsReadOnly();
    return rt::S_OK;
  }
  HRESULT Invoke() override { return DoInvoke(); }
  void Detach() override { FComponent = nullptr; }

  virtual bool SupportsInvoke();
  virtual std::string GetAutomationId();
  virtual std::string GetAutomationName();
  virtual int GetUIControlType() = 0;
  virtual std::string GetStateValue() = 0;
  virtual bool GetStateIsReadOnly() = 0;
  virtual void SetStateValue(const std::string&) {}
  virtual bool GetIsEnabled();
  vcl::TWinControl* GetWinControl() const;
  vcl::TComponent* Component() const { return FComponent; }

 protected:
  virtual int ProviderOptions() { return ProviderOptions_ServerSideProvider; }
  virtual HRESULT DoInvoke() { return rt::S_OK; }
  // Posts CN_COMMAND to the windowed control; S_FALSE without one.
  HRESULT PostClick();

  vcl::TComponent* FComponent;
};

class TBaseControlAutomation : public TControlAutomation {
 public:
  using TControlAutomation::TControlAutomation;
  int GetUIControlType() override { return UIA_PaneControlTypeId; }
  std::string GetStateValue() override;
  bool GetStateIsReadOnly() override;

 protected:
  int ProviderOptions() override { return ProviderOptions_ClientSideProvider; }
  // Posts CN_COMMAND to the windowed control, which clicks it.
  HRESULT DoInvoke() override { return PostClick(); }
};

// The toggle pattern of a provider with Toggle and Get_ToggleState; it keeps the provider alive.
template <class P>
class TTogglePattern : public rt::TInterfacedObject<IToggleProvider> {
 public:
  explicit TTogglePattern(P& provider) : owner_(static_cast<IControlAutomation*>(&provider)), provider_(provider) {}
  HRESULT Toggle() override { return provider_.Toggle(); }
  HRESULT get_ToggleState(int& state) override { return provider_.Get_ToggleState(state); }

 private:
  rt::ComPtr<IControlAutomation> owner_;
  P& provider_;
};

// A button's provider: control type button (so Invoke is offered), value = caption, read-only while
// disabled; Invoke posts CN_COMMAND, which clicks it.
class TButtonControlAutomation : public TControlAutomation {
 public:
  using TControlAutomation::TControlAutomation;
  int GetUIControlType() override { return UIA_ButtonControlTypeId; }
  std::string GetStateValue() override;
  bool GetStateIsReadOnly() override;
  void SetStateValue(const std::string& value) override;

 protected:
  int ProviderOptions() override { return ProviderOptions_ClientSideProvider; }
  HRESULT DoInvoke() override { return PostClick(); }
};

class TBaseFormAutomation : public TBaseControlAutomation {
 public:
  using TBaseControlAutomation::TBaseControlAutomation;
  vcl::TCustomForm* GetForm() const;
  // A form without a parent and with a border.
  bool AllowWindow() const;
  int GetUIControlType() override { return AllowWindow() ? UIA_WindowControlTypeId : UIA_PaneControlTypeId; }

 protected:
  int ProviderOptions() override {
    return AllowWindow() ? ProviderOptions_ServerSideProvider : ProviderOptions_ClientSideProvider;
  }
};

enum class TPriority { tHigh, tNormal, tNormalLow, tLow };
using enum TPriority;

using TControlAutomationClass = std::function<rt::ComPtr<TControlAutomation>(vcl::TComponent*)>;

template <class T>
TControlAutomationClass AutomationClassOf() {
  return [](vcl::TComponent* c) { return rt::ComPtr<TControlAutomation>(rt::CreateInterfaced<T>(c).get()); };
}

struct AutomationControlMap {
  const vcl::TMetaClass* ControlClass;
  const void* AutomationKey;  // identifies the provider class, for duplicates
  TControlAutomationClass AutomationClass;
  TPriority Priority;
};

class TAutomationFactory {
 public:
  template <class TControlClass, class TProvider>
  void RegisterAutomationControl(TPriority priority) {
    RegisterAutomationControl(TControlClass::StaticClass(), &typeid(TProvider), AutomationClassOf<TProvider>(),
                              priority);
  }
  // Appended unless the same three values are listed.
  void RegisterAutomationControl(const vcl::TMetaClass& controlClass, const void* key, TControlAutomationClass make,
                                 TPriority priority);
  // The WM_GETOBJECT answer: the provider is made on the first call and kept in automation.
  vcl::LRESULT CreateAutomationControl(vcl::TWinControl& control, const vcl::TMessage& message,
                                       rt::ComPtr<IControlAutomation>& automation);
  // Tells the automation layer that the window's provider is gone.
  vcl::LRESULT ReleaseAutomationControl(vcl::TWinControl& control);
  // The first map of the highest priority whose class is the control's or an ancestor's.
  const AutomationControlMap* FindAutomationClass(const vcl::TControl& control) const;
  std::size_t Count() const { return FAutomationControlList.size(); }

 private:
  std::vector<AutomationControlMap> FAutomationControlList;
};

TAutomationFactory& AutomationFactory();

// The automation layer's side: hands out the provider kept with a window; 0 for none.
vcl::LRESULT UiaReturnRawElementProvider(vcl::TWinControl& window, vcl::WPARAM wParam, vcl::LPARAM lParam,
                                         IRawElementProviderSimple* provider);
// The provider last returned for a window (what a client would get); null when none or released.
rt::ComPtr<IRawElementProviderSimple> UiaProviderOfWindow(const vcl::TWinControl& window);
// The host provider of a window: the window's own provider.
HRESULT UiaHostProviderFromHwnd(vcl::TWinControl& window, rt::ComPtr<IRawElementProviderSimple>& provider);

}  // namespace xp
