/*
 * Checks a vault object through the interfaces its callers hold. A table of lambdas runs the
 * factories on one vault and looks at the class behind each pointer they return. The other tests
 * ask the vault for its own implementing object and for its interfaces, with both vault classes
 * taking the same path. Each test creates its vaults with an empty parameter text, so no settings
 * carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vault/client/QuenorVault.h"
#include "vault/client/ReleaseClient.h"
#include "vault/model/FolderConverters.h"
#include "vault/model/ItemConverters.h"
#include "vault/model/LifeCycleConverters.h"
#include "vault/model/UserConverters.h"

namespace quenor::vault {
namespace {

// Every factory makes a new object of its model class, which the converters to the wire take.
TEST(VaultInstanceTest, FactoriesMakeObjectsTheConvertersTake) {
  struct Case {
    const char* kind;
    std::function<bool(IEDMS_VaultInstance&)> makesAndConverts;
  };
// Builds one table row from a factory's suffix: KIND(Tag, ...) calls CreateTag, expects a TULB_Tag
// and is reported as "Tag". Converted is pasted into the lambda, so it can use the local named
// object. The && order matters: a null pointer or a wrong class ends the check before Converted
// dereferences the object.
#define KIND(Kind, Converted)                                                                     \
  Case {                                                                                          \
    #Kind, [](IEDMS_VaultInstance& vault) {                                                       \
      auto object = vault.Create##Kind();                                                         \
      return object && dynamic_cast<TULB_##Kind*>(object.get()) && static_cast<bool>(Converted); \
    }                                                                                             \
  }
  // The Operation and DataFoldersList rows test a starting value instead of a conversion. A move
  // record must pass both as an item move and as a folder move.
  const std::vector<Case> cases{
      KIND(ACLEntry, ConvertToTACLEntry(*object)),
      KIND(Operation, object->GetHRID().empty()),
      KIND(Folder, ConvertToVQZ_Folder(*object)),
      KIND(FolderParameter, ConvertToVQZ_FolderParameter(*object)),
      KIND(Item, ConvertToVQZ_Item(*object)),
      KIND(ItemRevision, ConvertToVQZ_ItemRevision(*object)),
      KIND(ItemLink, ConvertToVQZ_ItemLink(*object)),
      KIND(ItemRevisionLink, ConvertToVQZ_ItemRevisionLink(*object)),
      KIND(LifeCycleDefinition, ConvertToVQZ_LifeCycleDefinition(*object)),
      KIND(ContentTypeLink, ConvertToVQZ_ContentTypeLink(*object)),
      KIND(LifeCycleStage, ConvertToVQZ_LifeCycleStage(*object)),
      KIND(LifeCycleState, ConvertToVQZ_LifeCycleState(*object)),
      KIND(LifeCycleStateChange, ConvertToVQZ_LifeCycleStateChange(*object)),
      KIND(LifeCycleStateTransition, ConvertToVQZ_LifeCycleStateTransition(*object)),
      KIND(RevisionNamingScheme, ConvertToVQZ_RevisionNamingScheme(*object)),
      KIND(RevisionNameLevel, ConvertToVQZ_RevisionNameLevel(*object)),
      KIND(DataFoldersList, object->GetSourceCount() == 0),
      KIND(TagFamily, ConvertToVQZ_TagFamily(*object)),
      KIND(Tag, ConvertToVQZ_Tag(*object)),
      KIND(ItemTag, ConvertToVQZ_ItemTag(*object)),
      KIND(MoveRecord, ConvertToVQZ_MoveItem(*object) && ConvertToVQZ_MoveFolder(*object)),
  };
#undef KIND
  rt::ComPtr<IEDMS_VaultInstance> vault = rt::CreateInterfaced<TQuenorVault>("QuenorVault", "");
  for (const auto& item : cases) EXPECT_TRUE(item.makesAndConverts(*vault)) << item.kind;
  // Each call makes a new object.
  EXPECT_NE(vault->CreateTag(), vault->CreateTag());
}

TEST(VaultInstanceTest, TheInstanceObjectIsTheImplementingClassUncounted) {
  auto vault = rt::CreateInterfaced<TQuenorVault>("QuenorVault", "");
  rt::ComPtr<IEDMS_VaultInstance> held = vault.As<IEDMS_VaultInstance>();
  ASSERT_TRUE(held);
  // Read while vault and held both own a reference, so the later comparison shows whether
  // GetInstanceObject left an extra one behind.
  const int references = vault->RefCount();
  EXPECT_EQ(held->GetInstanceObject(), vault.get());
  EXPECT_EQ(vault->RefCount(), references);
}

// A vault session answers for all three vault interfaces; the session operations reach its fields.
TEST(VaultInstanceTest, SessionsAnswerForIQuenorVault) {
  // The elements of a braced list must share one type, so both vaults are held as TQuenorVault and
  // the local vault runs through the same checks as its base.
  for (const auto& vault : {rt::ComPtr<TQuenorVault>(rt::CreateInterfaced<TQuenorVault>("QuenorVault", "")),
                            rt::ComPtr<TQuenorVault>(rt::CreateInterfaced<TLocalVault>("LocalVault", ""))}) {
    SCOPED_TRACE(vault->GetVaultTypeID());
    EXPECT_TRUE(vault.As<IEDMS_VaultInstance>());
    EXPECT_TRUE(vault.As<IEDMS_VaultInstance2>());
    const auto session = vault.As<IQuenorVault>();
    ASSERT_TRUE(session);
    EXPECT_TRUE(session.As<rt::IAgileObject>());
    EXPECT_EQ(session->GetInstanceObject(), vault.get());
    session->SetParametersText("QuenorVault_Username=ann|QuenorVault_IDServiceURL=http://ids");
    EXPECT_EQ(session->GetUsername(), "ann");
    EXPECT_EQ(session->GetIDServiceURL(), "http://ids");
  }
  // The identifier is written out here so that a change to the interface's declared one fails the
  // test.
  EXPECT_EQ(IQuenorVault::Iid, win::MakeGUID("{02C4A184-8D51-4379-9DD1-0888DA7B0DEB}"));
}

}  // namespace
}  // namespace quenor::vault
