/*
 * Tests object lifetime and interface casts, the string-list adapters with their result codes, and
 * what the host services answer when no host is present. IShape, ISquare and TSquare form a small
 * interface chain whose destructor counts, so that the moment of release can be seen. The adapter
 * tests call through IStrings, IWideStrings and IDispatch and check both the status and the output
 * argument.
 */
#include "runtime/host/Interfaces.h"

#include <gtest/gtest.h>

#include "platform/core/text/TStringList.h"
#include "runtime/host/DotNet.h"
#include "runtime/host/HostBinding.h"
#include "runtime/text/StringsAdapters.h"

namespace rt {
namespace {

class IShape : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{8E0C5B8A-3C57-4E6E-9B0B-2D0C6F1A0001}");
  virtual int Corners() = 0;
};
// Parent names the interface this one extends. The lifetime test asks one TSquare for ISquare,
// IShape and IInterface in turn.
class ISquare : public IShape {
 public:
  using Parent = IShape;
  static constexpr IID Iid = win::MakeGUID("{8E0C5B8A-3C57-4E6E-9B0B-2D0C6F1A0002}");
  virtual int Side() = 0;
};

// The argument is a temporary of the caller: its reference is released when the call's statement
// ends, which for TSquare is still inside the constructor.
void TakeAndDrop(const ComPtr<IShape>& shape) { EXPECT_EQ(shape->Corners(), 4); }

class TSquare : public TReferencedObject<ISquare> {
 public:
  explicit TSquare(int* destroyed) : destroyed_(destroyed) {
    // Handing itself out inside the constructor must not free the object being made.
    TakeAndDrop(ComPtr<IShape>(this));
  }
  ~TSquare() override { ++*destroyed_; }
  int Corners() override { return 4; }
  int Side() override { return 2; }

 private:
  // Belongs to the test and has to outlive the object, since the destructor writes through it.
  int* destroyed_;
};

TEST(InterfacesTest, AnObjectLivesAsLongAsAReferenceHoldsIt) {
  int destroyed = 0;
  {
    auto square = CreateInterfaced<TSquare>(&destroyed);
    EXPECT_EQ(destroyed, 0);
    // Still one: the reference handed out in the constructor has been given back without freeing
    // the object.
    EXPECT_EQ(square->RefCount(), 1);
    ComPtr<IShape> shape = square.As<IShape>();
    ASSERT_TRUE(shape);
    EXPECT_EQ(square->RefCount(), 2);
    // The temporary from As drops its reference at the end of the statement.
    EXPECT_EQ(shape.As<ISquare>()->Side(), 2);
    EXPECT_TRUE(shape.As<IInterface>());
    EXPECT_FALSE(shape.As<IStrings>());
    // For an interface the object lacks, As gives an empty pointer where Cast throws.
    EXPECT_THROW(shape.Cast<IStrings>(), EIntfCastError);
    void* raw = nullptr;
    EXPECT_EQ(shape->QueryInterface(IStrings::Iid, &raw), E_NOINTERFACE);
    EXPECT_EQ(raw, nullptr);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(StringsAdaptersTest, IStringsReportsFailuresAsResultCodes) {
  auto adapter = CreateInterfaced<TStringsAdapter>();
  ComPtr<IStrings> strings = adapter.As<IStrings>();
  // A value no call would return, so that the 0 below must have been written by Add.
  int index = -5;
  EXPECT_EQ(strings->Add("one", index), S_OK);
  EXPECT_EQ(index, 0);
  std::string item = "stale";
  // An index past the end gives a failure code rather than an exception, and the stale text is
  // cleared.
  EXPECT_EQ(strings->GetItem(3, item), E_UNEXPECTED);
  EXPECT_EQ(item, "");
  EXPECT_EQ(strings->GetItem(0, item), S_OK);
  EXPECT_EQ(item, "one");
  EXPECT_EQ(strings->IndexOf("ONE", index), S_OK);
  EXPECT_EQ(index, 0);
  // Not finding a string is no failure: the status is S_OK and the index -1.
  EXPECT_EQ(strings->IndexOf("two", index), S_OK);
  EXPECT_EQ(index, -1);
}

TEST(StringsAdaptersTest, ABorrowedListOutlivesItsAdapter) {
  win::TStringList list{"a"};
  {
    // Given a list, the adapter works on that list and does not own it, so "b" is still there
    // after the adapter is gone.
    auto adapter = CreateInterfaced<TStringsAdapter>(&list);
    int index = 0;
    adapter->Add("b", index);
  }
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list[1], "b");
}

TEST(StringsAdaptersTest, IWideStringsRemovesTheFirstEqualString) {
  ComPtr<IWideStrings> strings = CreateInterfaced<TWideStringsAdapter>();
  strings->Add("x");
  strings->Add("y");
  strings->Add("x");
  int index = 0;
  EXPECT_EQ(strings->Remove("z", index), S_OK);
  EXPECT_EQ(index, -1);
  // From x, y, x the first x goes and y, x remain, which is why the count below is 2 and item 1 is
  // "x".
  strings->Remove("x", index);
  EXPECT_EQ(index, 0);
  bool contains = false;
  // Case matters here, whereas IStrings found "ONE" for "one".
  strings->Contains("X", contains);
  EXPECT_FALSE(contains);
  strings->Contains("x", contains);
  EXPECT_TRUE(contains);
  int count = 0;
  strings->GetCount(count);
  EXPECT_EQ(count, 2);
  std::string item;
  EXPECT_EQ(strings->GetItem(-1, item), E_UNEXPECTED);
  EXPECT_EQ(strings->GetItem(1, item), S_OK);
  EXPECT_EQ(item, "x");
  strings->Clear();
  strings->GetCount(count);
  EXPECT_EQ(count, 0);
}

TEST(DispatchObjectTest, WithoutTheDispatchLibrariesNothingIsFound) {
  ComPtr<IDispatch> dispatch = CreateInterfaced<TStringsAdapter>().As<IDispatch>();
  ASSERT_TRUE(dispatch);
  std::uint32_t count = 9;
  EXPECT_EQ(dispatch->GetTypeInfoCount(count), E_NOTIMPL);
  const char* names[] = {"Count"};
  DISPID id = 0;
  EXPECT_EQ(dispatch->GetIDsOfNames(names, 1, &id), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(dispatch->Invoke(1, 2), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(dispatch->Invoke(600000, 2), DISP_E_MEMBERNOTFOUND);
}

TEST(HostBindingTest, EveryServiceAnswersItsDefaultWithoutAHost) {
  EXPECT_FALSE(GetClient());
  EXPECT_EQ(GetCurrentAllowedNetworkAreas(), 1983);
  EXPECT_TRUE(GetUseExternalWebBrowser());
  EXPECT_FALSE(GetPrefUseLuna());
  EXPECT_FALSE(GetUseSystemLocaleLanguage());
  std::string topic = "old";
  EXPECT_FALSE(GetHelpTopic("Keyword", topic));
  // The old text is cleared even though nothing was found.
  EXPECT_EQ(topic, "");
  EXPECT_TRUE(GetInternalOptionBoolean("ThemedDialogs", true));
  EXPECT_FALSE(VFS_FileExists("C:\\x"));
  EXPECT_EQ(LoadQzvSdk(), E_FAIL);
  try {
    CreateDotNetObject("Quenor.DotNetSupport.dll", "Quenor.DotNetSupport.Initializer");
    FAIL();
  } catch (const EDotNetInitializationException& e) {
    // This failure comes as an exception, and its message names the entry point that could not be
    // found, not the library asked for.
    EXPECT_STREQ(e.what(), "Unable to get address : GetDotNetHost");
  }
}

}  // namespace
}  // namespace rt
