/*
 * Each vault record kind here is built from the same parts: an interface with an Iid, a struct
 * holding the fields, and a face template that implements the accessors by reaching those fields
 * through d(). A TULB_ class joins the parts by naming them to TEDM_Class, so a call on the
 * interface lands in the face and ends at a field of the object. Files and folders refer to their
 * surroundings by GUID text, while folders also nest through lists. A component instead holds its
 * revision and model lists through shared pointers.
 */
#pragma once
// How a vault is organised and typed besides its folders: folder types, content types and languages,
// the data folders and files holding a revision's stored files, and components (a revision with its
// symbol, footprint and simulation models).
#include <memory>
#include <string>

#include "vault/model/EDMProperty.h"
#include "vault/model/EDMRecord.h"
#include "vault/model/ULBItemRevision.h"

namespace quenor::vault {

// Generates an interface whose one addition to IEDM_Record is Description. The three kinds made
// with it differ in name and Iid alone, so each use needs a GUID of its own; the macro is
// undefined right after the last use.
#define QUENOR_EDM_DESCRIBED_RECORD(Name, Guid)                \
  class Name : public IEDM_Record {                            \
   public:                                                     \
    using Parent = IEDM_Record;                                \
    static constexpr rt::IID Iid = win::MakeGUID(Guid);        \
    QUENOR_EDM_PROPERTY(std::string, Description)              \
  };

QUENOR_EDM_DESCRIBED_RECORD(IULB_FolderType, "{0EEBBE8D-DDE7-4B33-84EE-2476FC69E772}")
QUENOR_EDM_DESCRIBED_RECORD(IULB_ContentType, "{29963E9E-201C-494A-A4BB-60E83BF221AC}")
QUENOR_EDM_DESCRIBED_RECORD(IULB_Language, "{E579C7B7-3492-41A7-BCFD-C1E24CB11B7C}")
#undef QUENOR_EDM_DESCRIBED_RECORD

class IULB_DataFile : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{F4D27EFE-B9E5-463C-88DE-E79E531E96D0}");
  // OwnerGUID and DataFolderGUID are plain text links: a file holds no pointer to its folder, so
  // finding the folder means looking up a record with that GUID.
  QUENOR_EDM_PROPERTY(std::string, OwnerGUID)
  QUENOR_EDM_PROPERTY(std::string, DataFolderGUID)
  QUENOR_EDM_PROPERTY(std::string, Hash)
  QUENOR_EDM_PROPERTY(std::string, Location)
};

// A folder's place in the tree is held twice, as the parent's GUID and as membership of the
// parent's Folder list. These are separate fields, so code that builds or moves folders has to set
// both.
class IULB_DataFolder : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{70AED10E-3295-4A5D-BD20-B804EC517976}");
  QUENOR_EDM_PROPERTY(std::string, OwnerGUID)
  QUENOR_EDM_PROPERTY(std::string, ParentDataFolderGUID)
  QUENOR_EDM_LIST(IULB_DataFile, File)
  QUENOR_EDM_LIST(IULB_DataFolder, Folder)
};

// A component's lists hold whatever model objects their filler puts there; a copy shares them.
using TSharedObjectList = std::shared_ptr<TEDMObjectList>;

// The getters answer shared pointers, not copies of the lists: appending to the result of
// GetSymbols changes the component itself, and also every other holder of that list.
class IULB_Component : public IEDM_ParameterizedRecord {
 public:
  using Parent = IEDM_ParameterizedRecord;
  static constexpr rt::IID Iid = win::MakeGUID("{78A21C0A-10AF-4056-A711-16C3C476A91C}");
  virtual rt::ComPtr<IULB_ItemRevision> GetRevision() = 0;
  virtual TSharedObjectList GetSymbols() = 0;
  virtual TSharedObjectList GetFootprints() = 0;
  virtual TSharedObjectList GetSimulations() = 0;
  // The setters swap the pointer and leave the former object untouched. Someone who fetched the
  // old symbol list before SetSymbols keeps a valid list, but one the component no longer uses.
  virtual void SetRevision(rt::ComPtr<IULB_ItemRevision> Value) = 0;
  virtual void SetSymbols(TSharedObjectList Value) = 0;
  virtual void SetFootprints(TSharedObjectList Value) = 0;
  virtual void SetSimulations(TSharedObjectList Value) = 0;
};

// One field level serves folder types, content types and languages; a field added here appears in
// the storage of all three.
struct ULB_DescribedFields : TPlainLevel<ULB_DescribedFields> {
  std::string fDescription;
};

// The interface is a parameter so that one implementation of Description can serve several
// interfaces. EDM_RecordFace receives the same I, which makes the face implement exactly that
// interface.
template <class D, class I>
class ULB_DescribedFace : public EDM_RecordFace<D, I> {
 public:
  QUENOR_EDM_FIELD(std::string, Description, fDescription)
};

// TEDM_Class is handed a face template that takes the concrete class as its one argument, while
// ULB_DescribedFace takes two. This alias and the two below fix the interface and leave D open.
template <class D>
using ULB_FolderTypeFace = ULB_DescribedFace<D, IULB_FolderType>;
template <class D>
using ULB_ContentTypeFace = ULB_DescribedFace<D, IULB_ContentType>;
template <class D>
using ULB_LanguageFace = ULB_DescribedFace<D, IULB_Language>;

// The field levels listed last must include those the face reaches: Description reads
// fDescription, which exists in the object because ULB_DescribedFields is named here.
class TULB_FolderType : public TEDM_Class<TULB_FolderType, IULB_FolderType, ULB_FolderTypeFace, TCopyShape::Record,
                                          EDM_RecordFields, ULB_DescribedFields> {};
class TULB_ContentTypeObject : public TEDM_Class<TULB_ContentTypeObject, IULB_ContentType, ULB_ContentTypeFace,
                                                 TCopyShape::Record, EDM_RecordFields, ULB_DescribedFields> {};
class TULB_Language : public TEDM_Class<TULB_Language, IULB_Language, ULB_LanguageFace, TCopyShape::Record,
                                        EDM_RecordFields, ULB_DescribedFields> {};

struct ULB_DataFileFields : TPlainLevel<ULB_DataFileFields> {
  std::string fOwnerGUID;
  std::string fDataFolderGUID;
  std::string fHash;
  std::string fLocation;
};

template <class D>
class ULB_DataFileFace : public EDM_RecordFace<D, IULB_DataFile> {
 public:
  QUENOR_EDM_FIELD(std::string, OwnerGUID, fOwnerGUID)
  QUENOR_EDM_FIELD(std::string, DataFolderGUID, fDataFolderGUID)
  QUENOR_EDM_FIELD(std::string, Hash, fHash)
  QUENOR_EDM_FIELD(std::string, Location, fLocation)
};

class TULB_DataFile : public TEDM_Class<TULB_DataFile, IULB_DataFile, ULB_DataFileFace, TCopyShape::Record,
                                        EDM_RecordFields, ULB_DataFileFields> {};

// Folders contain folders through their interface, so the tree can be of any depth.
// fParentDataFolderGUID points upward as text, which keeps a child from holding a counted
// reference back to its parent.
struct ULB_DataFolderFields : TPlainLevel<ULB_DataFolderFields> {
  std::string fOwnerGUID;
  TOwnedList<IULB_DataFile> fFiles;
  TOwnedList<IULB_DataFolder> fFolders;
  std::string fParentDataFolderGUID;
};

template <class D>
class ULB_DataFolderFace : public EDM_RecordFace<D, IULB_DataFolder> {
 public:
  QUENOR_EDM_FIELD(std::string, OwnerGUID, fOwnerGUID)
  QUENOR_EDM_FIELD(std::string, ParentDataFolderGUID, fParentDataFolderGUID)
  QUENOR_EDM_LIST_FIELD(IULB_DataFile, File, fFiles)
  QUENOR_EDM_LIST_FIELD(IULB_DataFolder, Folder, fFolders)
};

class TULB_DataFolder : public TEDM_Class<TULB_DataFolder, IULB_DataFolder, ULB_DataFolderFace, TCopyShape::Record,
                                          EDM_RecordFields, ULB_DataFolderFields> {};

// The initialisers give a new component an empty revision and three separate empty lists, so a
// filler can fetch a list and append at once without setting it first. That holds until a setter
// stores something else: a null passed in is kept and the getter then answers null.
struct ULB_ComponentFields : TPlainLevel<ULB_ComponentFields> {
  rt::ComPtr<IULB_ItemRevision> FRevision = rt::CreateInterfaced<TULB_ItemRevision>();
  TSharedObjectList FSymbols = std::make_shared<TEDMObjectList>();
  TSharedObjectList FFootprints = std::make_shared<TEDMObjectList>();
  TSharedObjectList FSimulations = std::make_shared<TEDMObjectList>();
};

// The base class depends on D, so d() must be written as this->d(); without it the compiler would
// not look the name up in the base.
template <class D>
class ULB_ComponentFace : public EDM_ParameterizedRecordFace<D, IULB_Component> {
 public:
  rt::ComPtr<IULB_ItemRevision> GetRevision() override { return this->d().FRevision; }
  TSharedObjectList GetSymbols() override { return this->d().FSymbols; }
  TSharedObjectList GetFootprints() override { return this->d().FFootprints; }
  TSharedObjectList GetSimulations() override { return this->d().FSimulations; }
  // The parameter arrives by value and is moved into the field, so the caller's pointer stays
  // intact and the reference count is not raised a second time.
  void SetRevision(rt::ComPtr<IULB_ItemRevision> Value) override { this->d().FRevision = std::move(Value); }
  void SetSymbols(TSharedObjectList Value) override { this->d().FSymbols = std::move(Value); }
  void SetFootprints(TSharedObjectList Value) override { this->d().FFootprints = std::move(Value); }
  void SetSimulations(TSharedObjectList Value) override { this->d().FSimulations = std::move(Value); }
};

// The face derives from EDM_ParameterizedRecordFace, so this class names
// EDM_ParameterizedRecordFields between the record fields and its own, unlike the other classes
// here.
class TULB_Component : public TEDM_Class<TULB_Component, IULB_Component, ULB_ComponentFace, TCopyShape::Record,
                                         EDM_RecordFields, EDM_ParameterizedRecordFields, ULB_ComponentFields> {};

}  // namespace quenor::vault
