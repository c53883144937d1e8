/*
 * Checks how flat lists of folder records, linked by the GUID of their parent, are turned into
 * trees. BuildRecordTree rearranges the list itself, so that only roots remain in it, while
 * TIEDMRecordHolderList builds holders beside the records and can search and filter them.
 */
#include <gtest/gtest.h>

#include "runtime/diagnostics/Exception.h"
#include "vault/client/FolderTreeBuilder.h"
#include "vault/model/EDMRecord.h"
#include "vault/model/ULBFolder.h"

namespace quenor::vault {
namespace {

rt::ComPtr<IEDM_Object> Folder(const char* guid, const char* parent, const char* type = "") {
  auto folder = rt::CreateInterfaced<TULB_Folder>();
  folder->SetGUID(guid);
  folder->SetParentFolderGUID(parent);
  folder->SetFolderTypeGUID(type);
  return rt::ComPtr<IULB_Folder>(folder);
}

std::string Guids(const TEDMObjectList& list) {
  std::string text;
  for (const auto& item : list) text += item.Cast<IEDM_Record>()->GetGUID() + " ";
  return text;
}

TEST(FolderTreeBuilderTest, ChainsBecomeOneRootWithItsSubFolders) {
  // The child C comes before its parent B, and B after its own parent A, so the result cannot
  // depend on parents being listed first.
  TEDMObjectList records{Folder("C", "B"), Folder("A", ""), Folder("B", "A")};
  BuildRecordTree(records);
  ASSERT_EQ(records.size(), 1u);
  auto a = records[0].Cast<IULB_Folder>();
  EXPECT_EQ(a->GetGUID(), "A");
  ASSERT_EQ(a->GetSubFolderCount(), 1);
  ASSERT_EQ(a->GetSubFolder(0)->GetSubFolderCount(), 1);
  EXPECT_EQ(a->GetSubFolder(0)->GetSubFolder(0)->GetGUID(), "C");
}

TEST(FolderTreeBuilderTest, RootsInGuidOrderDuplicatesOnceAndStrangersStayRoots) {
  // Case is ignored: "B" repeats "b" and adds no root, and the order is b, M, z, where a plain
  // byte comparison would put M first. The parent "missing" is not in the list, so M stays a root.
  TEDMObjectList records{Folder("z", ""), Folder("M", "missing"), Folder("b", ""), Folder("B", "z")};
  BuildRecordTree(records);
  EXPECT_EQ(Guids(records), "b M z ");
  EXPECT_EQ(records[0].Cast<IULB_Folder>()->GetSubFolderCount(), 0);

  // Two records naming each other cannot both sit below the other.
  TEDMObjectList ring{Folder("A", "B"), Folder("B", "A")};
  BuildRecordTree(ring);
  EXPECT_EQ(Guids(ring), "A ");
}

TEST(FolderTreeBuilderTest, LookupsAndTheFilter) {
  TEDMObjectList records{Folder("A", ""), Folder("B", "A", "T-OTHER"), Folder("C", "B", "T-WANTED"),
                         Folder("D", "A", "T-OTHER"), Folder("E", "", "T-OTHER")};
  TIEDMRecordHolderList holders;
  holders.BuildFolderTree(&records);
  // Count covers the roots alone, here A and E.
  EXPECT_EQ(holders.Count(), 2);
  // C lies two levels down, so it is found only when the second argument asks for the levels below
  // the roots.
  EXPECT_FALSE(holders.GetFolderByGuid("c", false));
  ASSERT_TRUE(holders.GetFolderByGuid("c", true));
  EXPECT_EQ(holders.GetFolderByGuid("c", true)->Parent->GUID(), "B");

  holders.FilterTree("t-wanted");
  ASSERT_EQ(holders.Count(), 1);
  EXPECT_TRUE(holders.GetFolderByGuid("C", true));
  EXPECT_FALSE(holders.GetFolderByGuid("D", true));
  EXPECT_FALSE(holders.GetFolderByGuid("E", true));

  // Building again starts from the records, which the filtering left usable: both roots are back.
  holders.BuildFolderTreeWithFilter(&records, "");
  EXPECT_EQ(holders.Count(), 2);
}

TEST(FolderTreeBuilderTest, ARecordOfAnotherKindRaises) {
  TEDMObjectList records{rt::ComPtr<IEDM_Record>(rt::CreateInterfaced<TEDM_Record>())};
  try {
    BuildRecordTree(records);
    // Reached only if nothing was raised; without it a silent success would pass.
    ADD_FAILURE();
  } catch (const rt::Exception& error) {
    EXPECT_STREQ(error.what(), "interface is not supported");
  }
}

}  // namespace
}  // namespace quenor::vault
