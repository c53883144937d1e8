/*
 * Presents controls to Qt's accessibility as elements that read their control at the time of each
 * query, so nothing about a control is cached. Qt obtains the element of a form window through the
 * installed factory, while ElementOf creates the others on demand and records their ids, which
 * keeps one element per control. Names, roles and actions come from DescribeAccessible, which lets
 * the describer refine the platform's own answer. When a control goes away, its watch cuts the
 * element off from it, and the element stays behind as an invalid one until it is deleted.
 */
#include "platform/vcl/forms/Accessibility.h"

#include <QAccessible>
#include <QCoreApplication>

#include <unordered_map>

#include "platform/vcl/classes/Guarded.h"
#include "platform/vcl/controls/TGraphicControl.h"
#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/TCustomForm.h"

namespace vcl {

namespace {

TAccessibleDescriber& Describer() {
  static TAccessibleDescriber describer;
  return describer;
}

// The caption as a name: "&&" shows "&", a single "&" marks the accelerator and goes.
std::string PlainCaption(const std::string& caption) {
  std::string plain;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // Stepping over the mark and copying what follows covers both cases: "Save && E&xit" becomes
    // "Save & Exit". A mark at the very end has nothing after it and is dropped by the next
    // branch.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    else if (caption[i] == '&') continue;
    plain += caption[i];
  }
  return plain;
}

QAccessible::Role QtRole(TAccessibleRole role) {
  switch (role) {
    case TAccessibleRole::Window: return QAccessible::Window;
    case TAccessibleRole::Button: return QAccessible::Button;
    case TAccessibleRole::CheckBox: return QAccessible::CheckBox;
    case TAccessibleRole::RadioButton: return QAccessible::RadioButton;
    case TAccessibleRole::ComboBox: return QAccessible::ComboBox;
    case TAccessibleRole::Edit: return QAccessible::EditableText;
    case TAccessibleRole::Link: return QAccessible::Link;
    case TAccessibleRole::MenuItem: return QAccessible::MenuItem;
    case TAccessibleRole::ProgressBar: return QAccessible::ProgressBar;
    case TAccessibleRole::Text: return QAccessible::StaticText;
    case TAccessibleRole::Pane: break;
  }
  return QAccessible::Pane;
}

// Hears of its control going away.
class TControlWatch : public TComponent {
 public:
  std::function<void()> OnGone;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    // The component is not compared, because an element registers its watch with a single control.
    // A repeated call does no harm: Forget then finds a null control and no entry for it.
    if (operation == opRemove && OnGone) OnGone();
  }
};

class ControlAccessible;
// Main thread only. The forms' elements are kept by Qt with their windows; the other controls' here.
std::unordered_map<const TControl*, QAccessible::Id>& Elements() {
  static std::unordered_map<const TControl*, QAccessible::Id> elements;
  return elements;
}

// Declared ahead because the elements call it for their parent and children, while it in turn
// creates elements.
QAccessibleInterface* ElementOf(TControl* control);

class ControlAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit ControlAccessible(TControl& control) : control_(&control) {
    watch_.OnGone = [this] { Forget(); };
    control.FreeNotification(watch_);
  }
  // A control that outlives its element must not go on notifying a destroyed watch. After Forget
  // there is no control left to deregister from.
  ~ControlAccessible() override {
    if (control_) control_->RemoveFreeNotification(watch_);
  }

  bool isValid() const override { return control_ != nullptr; }
  // Only a form without a parent is backed by a QObject, its window. For a forgotten control the
  // cast of a null pointer gives null, so no separate check is needed.
  QObject* object() const override {
    auto* form = dynamic_cast<TCustomForm*>(control_);
    return form && !form->Parent() ? detail::WindowOf(*form) : nullptr;
  }
  QWindow* window() const override {
    TCustomForm* form = control_ ? GetParentForm(*control_) : nullptr;
    return form ? detail::WindowOf(*form) : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return control_ && control_->Parent() ? ElementOf(control_->Parent()) : nullptr;
  }
  int childCount() const override { return static_cast<int>(Children().size()); }
  // The index counts the showing children, not the entries of Controls: if the first of three
  // controls is hidden, index 0 is the second one.
  QAccessibleInterface* child(int index) const override {
    std::vector<TControl*> children = Children();
    return index >= 0 && index < static_cast<int>(children.size()) ? ElementOf(children[index]) : nullptr;
  }
  // Comparing addresses works because ElementOf gives the same element for the same control. It
  // may create elements for siblings that had not been asked for yet.
  int indexOfChild(const QAccessibleInterface* child) const override {
    std::vector<TControl*> children = Children();
    for (int i = 0; i < static_cast<int>(children.size()); ++i)
      if (ElementOf(children[i]) == child) return i;
    return -1;
  }
  // The point is in screen coordinates, as rect() is. The answer is a direct child; deeper
  // controls are found by asking that child in turn.
  QAccessibleInterface* childAt(int x, int y) const override {
    for (TControl* each : Children()) {
      QAccessibleInterface* element = ElementOf(each);
      if (element->rect().contains(x, y)) return element;
    }
    return nullptr;
  }
  QString text(QAccessible::Text kind) const override {
    if (!control_) return {};
    TAccessibleElement element = DescribeAccessible(*control_);
    switch (kind) {
      case QAccessible::Name: return QString::fromStdString(element.Name);
      case QAccessible::Value: return QString::fromStdString(element.Value);
      case QAccessible::Description: return QString::fromStdString(control_->Hint());
      default: return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!control_) return {};
    // Left and Top are relative to the parent's client area, so the parent converts them: a
    // control at 10, 20 in a client area starting at 300, 200 gives 310, 220. Without a parent
    // they are taken as screen coordinates already.
    TPoint topLeft = control_->Parent() ? control_->Parent()->ClientToScreen({control_->Left(), control_->Top()})
                                        : TPoint{control_->Left(), control_->Top()};
    return {topLeft.X, topLeft.Y, control_->Width(), control_->Height()};
  }
  QAccessible::Role role() const override {
    return control_ ? QtRole(DescribeAccessible(*control_).Role) : QAccessible::NoRole;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!control_) {
      state.invalid = true;
      return state;
    }
    TAccessibleElement element = DescribeAccessible(*control_);
    state.disabled = !element.Enabled;
    state.invisible = !control_->Visible();
    // Focus exists for windowed controls only, so other controls leave both flags at their default
    // of false.
    if (auto* windowed = dynamic_cast<TWinControl*>(control_)) {
      state.focusable = windowed->CanFocus();
      state.focused = windowed->Focused();
    }
    // The presence of the Toggle action makes the element checkable, not the value of ToggleState.
    // State 2 sets the mixed flag and leaves checked false.
    if (element.Toggle) {
      state.checkable = true;
      state.checked = element.ToggleState == 1;
      state.checkStateMixed = element.ToggleState == 2;
    }
    return state;
  }
  // Qt finds the actions through this call. The cast is needed because the action base lies at
  // another address than the start of the object, and a void pointer cannot correct that later.
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override {
    QStringList names;
    if (!control_) return names;
    TAccessibleElement element = DescribeAccessible(*control_);
    if (element.Invoke) names << pressAction();
    if (element.Toggle) names << toggleAction();
    return names;
  }
  void doAction(const QString& name) override {
    if (!control_) return;
    // Described afresh, since an action listed earlier may no longer be offered; a name without
    // its action does nothing. The local copy also keeps the function objects alive while they
    // run.
    TAccessibleElement element = DescribeAccessible(*control_);
    detail::Guarded([&] {
      if (name == pressAction() && element.Invoke) element.Invoke();
      if (name == toggleAction() && element.Toggle) element.Toggle();
    });
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // The children that show: visible, not on a desktop window of their own.
  std::vector<TControl*> Children() const {
    std::vector<TControl*> children;
    // Null for a control that cannot hold others and equally after Forget, so both report no
    // children.
    auto* parent = dynamic_cast<TWinControl*>(control_);
    if (!parent) return children;
    for (int i = 0; i < parent->ControlCount(); ++i) {
      TControl* child = parent->Controls(i);
      if (child->Visible() && !IsDesktopWindow(*child)) children.push_back(child);
    }
    return children;
  }
  // Runs while the control is being removed, so the old pointer serves as a map key and is not
  // dereferenced. Clearing control_ first makes later queries take their empty answers.
  void Forget() {
    const TControl* gone = control_;
    control_ = nullptr;
    if (auto found = Elements().find(gone); found != Elements().end()) {
      QAccessible::Id id = found->second;
      // The entry has to go at once: a new control could be allocated at the same address and
      // would otherwise be given this dead element. Form elements made by the factory have no
      // entry here, so nothing is queued for them.
      Elements().erase(found);
      // Not now: this runs inside the watch's notification.
      QMetaObject::invokeMethod(QCoreApplication::instance(), [id] { QAccessible::deleteAccessibleInterface(id); },
                                Qt::QueuedConnection);
    }
  }

  TControl* control_;
  TControlWatch watch_;
};

QAccessibleInterface* ElementOf(TControl* control) {
  // A parentless form with a window must share the element Qt keeps for that window, or it would
  // appear twice. A form that has no window yet falls through to the map below.
  if (auto* form = dynamic_cast<TCustomForm*>(control); form && !form->Parent())
    if (detail::FormWindow* window = detail::WindowOf(*form)) return QAccessible::queryAccessibleInterface(window);
  if (auto found = Elements().find(control); found != Elements().end())
    return QAccessible::accessibleInterface(found->second);
  // Registering hands the element to Qt's cache, which owns it from then on; Forget later asks for
  // its deletion by id.
  auto* element = new ControlAccessible(*control);
  Elements()[control] = QAccessible::registerAccessibleInterface(element);
  return element;
}

// Null for any other object lets Qt go on to its remaining factories.
QAccessibleInterface* FormWindowFactory(const QString&, QObject* object) {
  auto* window = dynamic_cast<detail::FormWindow*>(object);
  return window ? new ControlAccessible(window->Form()) : nullptr;
}

}  // namespace

// Elements ask the describer on each query, so a replacement also takes effect for elements that
// already exist.
void SetAccessibleDescriber(TAccessibleDescriber describer) { Describer() = std::move(describer); }

TAccessibleElement DescribeAccessible(TControl& control) {
  TAccessibleElement element;
  element.Name = PlainCaption(control.Caption());
  element.Enabled = control.Enabled();
  auto* form = dynamic_cast<TCustomForm*>(&control);
  // A form placed inside a parent is not a window of its own and keeps the default role of a pane.
  if (form && !form->Parent()) element.Role = TAccessibleRole::Window;
  else if (dynamic_cast<TGraphicControl*>(&control)) element.Role = TAccessibleRole::Text;
  if (Describer()) {
    // The describer works on a copy, so one that changes some fields and then answers false leaves
    // the platform's description untouched.
    TAccessibleElement described = element;
    if (Describer()(control, described)) return described;
  }
  return element;
}

namespace detail {

void InstallAccessibility() {
  // The static's initialiser runs once, so repeated calls do not install the factory again.
  static const bool installed = (QAccessible::installFactory(FormWindowFactory), true);
  (void)installed;
}

}  // namespace detail

}  // namespace vcl
