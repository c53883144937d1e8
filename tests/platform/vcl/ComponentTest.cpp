/*
 * Exercises component ownership, naming, removal notices, loading states and queued calls. A
 * watcher class writes what it hears, and its own destruction, to a log shared by the test, so the
 * order of events can be compared as a list. Owned components belong to their owner, and
 * references to them die with Free, with the owner's end, or with the pointer RemoveComponent
 * hands back. Components of different owners hear of each other's end only after FreeNotification
 * has linked them.
 */
#include "platform/vcl/classes/TComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/classes/TClassBuilder.h"
#include "tests/platform/vcl/TestControls.h"

namespace vcl::test {

// Records what it hears and keeps a reference it must drop when the other component goes away.
class TWatcher : public TComponent {
  VCL_CLASS(TWatcher, TComponent)

  explicit TWatcher(std::vector<std::string>* log = nullptr) : log_(log) {}
  // Runs before the base destructor destroys the owned components, so an owner's line precedes
  // those of its children. Without a log nothing is written.
  ~TWatcher() override {
    if (log_) log_->push_back("~" + Name());
  }

  TComponent* Watched = nullptr;
  bool SawDestroying = false;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    // The component itself hears of its removal too, through its owner.
    if (log_ && component != this) log_->push_back(Name() + " heard " + component->Name() + " go");
    // The component is still alive at this point, so its state can be read; the reference must be
    // dropped now, since it dangles once the notice is over.
    if (component == Watched) {
      SawDestroying = component->ComponentState().Contains(csDestroying);
      Watched = nullptr;
    }
  }

 private:
  // Not owned; the log must outlive the watcher, whose destructor writes to it.
  std::vector<std::string>* log_;
};

VCL_DEFINE_CLASS(TWatcher) {}

namespace {

using Log = std::vector<std::string>;

class ComponentTest : public VclTest {};

TEST_F(ComponentTest, OwnedComponentsKeepTheirOrderAndAreFoundWithoutRegardToCase) {
  TComponent owner;
  auto& first = owner.NewComponent<TComponent>();
  first.SetName("First");
  auto& second = owner.NewComponent<TComponent>();
  second.SetName("second");
  auto& unnamed = owner.NewComponent<TComponent>();
  ASSERT_EQ(owner.ComponentCount(), 3);
  EXPECT_EQ(owner.Components(0), &first);
  EXPECT_EQ(owner.Components(2), &unnamed);
  EXPECT_EQ(second.ComponentIndex(), 1);
  EXPECT_EQ(second.Owner(), &owner);
  EXPECT_EQ(owner.FindComponent("FIRST"), &first);
  EXPECT_EQ(owner.FindComponent("Second"), &second);
  // An empty name finds nothing, even though an unnamed component is present.
  EXPECT_EQ(owner.FindComponent(""), nullptr);
  EXPECT_EQ(owner.FindComponent("Third"), nullptr);
  EXPECT_THROW(owner.Components(3), std::out_of_range);
}

TEST_F(ComponentTest, NamesAreIdentifiersUniqueWithinTheOwner) {
  TComponent owner;
  auto& first = owner.NewComponent<TComponent>();
  first.SetName("Button_Next");
  auto& other = owner.NewComponent<TComponent>();
  // All names are tried on the second component while the first stays Button_Next. The last case
  // therefore clashes although the case differs, and the message quotes the name as it was asked
  // for.
  struct Case {
    const char* name;
    const char* error;  // null when allowed
  } cases[] = {
      {"Label1", nullptr},
      {"_hidden", nullptr},
      {"", nullptr},
      {"1Label", "'1Label' is not a valid component name"},
      {"Has Blank", "'Has Blank' is not a valid component name"},
      {"Dotted.Name", "'Dotted.Name' is not a valid component name"},
      {"BUTTON_NEXT", "A component named BUTTON_NEXT already exists"},
  };
  for (const auto& test : cases) {
    if (!test.error) {
      EXPECT_NO_THROW(other.SetName(test.name)) << test.name;
      continue;
    }
    try {
      other.SetName(test.name);
      ADD_FAILURE() << test.name << " was accepted";
    } catch (const EComponentError& e) {
      EXPECT_STREQ(e.what(), test.error);
    }
  }
  first.SetName("button_next");  // a change of case only is no clash with itself
  EXPECT_EQ(first.Name(), "button_next");

  auto stray = std::make_unique<TComponent>();
  stray->SetName("Button_Next");
  // Inserting checks for a clash as renaming does, and a refused component leaves the count at 2.
  EXPECT_THROW(owner.InsertComponent(std::move(stray)), EComponentError);
  EXPECT_EQ(owner.ComponentCount(), 2);
}

TEST_F(ComponentTest, DestroyingAnOwnerDestroysItsComponentsLastFirst) {
  // Declared outside the block so that it still exists when the owner's destruction writes to it.
  Log log;
  {
    TWatcher owner(&log);
    owner.SetName("Owner");
    for (const char* name : {"A", "B", "C"}) owner.NewComponent<TWatcher>(&log).SetName(name);
    auto& b = static_cast<TWatcher&>(*owner.FindComponent("B"));
    // B1 belongs to B, so it goes right after B's own line and before A, which was inserted
    // earlier than B.
    b.NewComponent<TWatcher>(&log).SetName("B1");
  }
  // Each destructor's own body runs before the components it owns go.
  EXPECT_EQ(log, (Log{"~Owner", "~C", "~B", "~B1", "~A"}));
}

TEST_F(ComponentTest, FreeTakesTheComponentFromItsOwnerAndTellsTheOthers) {
  Log log;
  TWatcher owner(&log);
  owner.SetName("Owner");
  auto& a = owner.NewComponent<TWatcher>(&log);
  a.SetName("A");
  auto& b = owner.NewComponent<TWatcher>(&log);
  b.SetName("B");
  a.Watched = &b;
  // Free sends the notices first and destroys afterwards, which is why both "heard" lines come
  // before "~B" and the name can still be read. The reference b must not be used from here on.
  b.Free();
  EXPECT_EQ(a.Watched, nullptr);
  EXPECT_TRUE(a.SawDestroying);
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(log, (Log{"A heard B go", "Owner heard B go", "~B"}));

  // Removal destroys nothing: ownership passes to the returned pointer, and the component has no
  // owner left.
  std::unique_ptr<TComponent> handedBack = owner.RemoveComponent(a);
  EXPECT_EQ(handedBack->Owner(), nullptr);
  EXPECT_EQ(owner.ComponentCount(), 0);
  // Free works through the owner, so without one it throws and the pointer keeps the component.
  EXPECT_THROW(handedBack->Free(), EInvalidOperation);
}

TEST_F(ComponentTest, FreeNotificationReachesComponentsOfOtherOwnersBothWays) {
  TComponent formA, formB;
  auto& watcher = formA.NewComponent<TWatcher>();
  auto& target = formB.NewComponent<TWatcher>();
  watcher.Watched = &target;
  target.Watched = &watcher;
  // Asks target to tell watcher when it goes; without this link, components under different owners
  // would not hear of each other.
  target.FreeNotification(watcher);
  EXPECT_TRUE(target.ComponentState().Contains(csFreeNotification));

  // The target goes first: the watcher forgets it; the watcher's destruction later touches nothing freed.
  target.Free();
  EXPECT_EQ(watcher.Watched, nullptr);

  auto& second = formB.NewComponent<TWatcher>();
  second.Watched = &watcher;
  watcher.FreeNotification(second);
  watcher.RemoveFreeNotification(second);
  watcher.Free();
  EXPECT_EQ(second.Watched, &watcher);  // no longer told (only compared, never used)
  // Drops the pointer to the freed watcher, so a later component at the same address cannot match
  // it in Notification.
  second.Watched = nullptr;

  // Destroying the owners with links still in place leaves nothing dangling.
  auto& left = formA.NewComponent<TWatcher>();
  auto& right = formB.NewComponent<TWatcher>();
  left.Watched = &right;
  right.Watched = &left;
  // formB is declared last and so is destroyed first, taking right with it. The link must end
  // then, or left would later notify a freed component.
  left.FreeNotification(right);
}

TEST_F(ComponentTest, LoadingStatesAndTag) {
  TComponent component;
  component.SetTag(-42);
  EXPECT_EQ(component.Tag(), -42);
  // Sets both states at once; EndReading clears only csReading, and Loaded ends csLoading.
  component.BeginLoading();
  EXPECT_TRUE(component.ComponentState().Contains(csLoading));
  EXPECT_TRUE(component.ComponentState().Contains(csReading));
  component.EndReading();
  EXPECT_FALSE(component.ComponentState().Contains(csReading));
  EXPECT_TRUE(component.ComponentState().Contains(csLoading));
  component.Loaded();
  EXPECT_TRUE(component.ComponentState().Empty());
}

TEST_F(ComponentTest, CallsQueuedForAComponentAreDroppedWhenItIsDestroyed) {
  TComponent owner;
  auto& doomed = owner.NewComponent<TComponent>();
  auto& kept = owner.NewComponent<TComponent>();
  std::vector<std::string> ran;
  doomed.QueueCall([&] { ran.push_back("doomed"); });
  kept.QueueCall([&] { ran.push_back("kept"); });
  // Both calls are still waiting at this point, since they run only in ProcessMessages; freeing
  // the component must withdraw its call and leave the other's.
  doomed.Free();
  app::EventLoop::ProcessMessages();
  EXPECT_EQ(ran, (std::vector<std::string>{"kept"}));
}

}  // namespace
}  // namespace vcl::test
