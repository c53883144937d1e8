/*
 * Converts life-cycle definitions, naming schemes, state changes and tags between model interfaces
 * and wire records. Flat records go through a table whose rows serve both directions. Records with
 * children copy their own fields first and then pass each child to its own converter, so one call
 * on a definition carries its stages, the states inside them, its transitions and its content-type
 * links. Access rights of definitions and naming schemes are read but not written here.
 */
#include "vault/model/LifeCycleConverters.h"

#include "platform/core/text/Text.h"
#include "vault/model/ConverterTable.h"
#include "vault/model/VaultConverters.h"

namespace quenor::vault {

using namespace converter;
namespace wire = ::vault::proxy;

// Every value other than Structured is written as Simple, which matches how the text is read back.
std::string LifeCycleManagementToText(TULB_LifeCycleManagement Value) {
  return Value == TULB_LifeCycleManagement::eLifeCycleManagement_Structured ? "Structured" : "Simple";
}

// The comparison ignores case, so "STRUCTURED" gives Structured, while an empty or unfamiliar text
// gives Simple instead of an error.
TULB_LifeCycleManagement TextToLifeCycleManagement(std::string_view Text) {
  return win::SameText(Text, "Structured") ? TULB_LifeCycleManagement::eLifeCycleManagement_Structured
                                           : TULB_LifeCycleManagement::eLifeCycleManagement_Simple;
}

namespace {

// Model and wire names differ in places: the model's Index is fStateIndex, and its StageGUID is
// fLifeCycleStageGUID. The text rows all have the same type, so the compiler will not notice a
// GUID paired with the wrong field.
template <class M, class W>
const TConverterTable<M, W>& StateTable() {
  static const TConverterTable<M, W> table{
      Text<M, W>(&M::SetHRID, &M::GetHRID, &W::fHRID),
      Text<M, W>(&M::SetDescription, &M::GetDescription, &W::fDescription),
      Integer<M, W>(&M::SetIndex, &M::GetIndex, &W::fStateIndex),
      Text<M, W>(&M::SetStageGUID, &M::GetStageGUID, &W::fLifeCycleStageGUID),
      Text<M, W>(&M::SetDefinitionGUID, &M::GetDefinitionGUID, &W::fLifeCycleDefinitionGUID),
      Flag<M, W>(&M::SetIsInitialState, &M::GetIsInitialState, &W::fIsInitialState),
      Text<M, W>(&M::SetColor, &M::GetColor, &W::fColor),
      Text<M, W>(&M::SetTextColor, &M::GetTextColor, &W::fTextColor),
      Flag<M, W>(&M::SetIsVisible, &M::GetIsVisible, &W::fIsVisible),
      Flag<M, W>(&M::SetIsApplicable, &M::GetIsApplicable, &W::fIsApplicable),
  };
  return table;
}

// A transition refers to its two states and its definition by GUID alone. The before and after
// rows must not be crossed, or each transition would run backwards on the other side.
template <class M, class W>
const TConverterTable<M, W>& TransitionTable() {
  static const TConverterTable<M, W> table{
      Text<M, W>(&M::SetHRID, &M::GetHRID, &W::fHRID),
      Text<M, W>(&M::SetMenuTextFormat, &M::GetMenuTextFormat, &W::fMenuTextFormat),
      Text<M, W>(&M::SetStateBeforeGUID, &M::GetStateBeforeGUID, &W::fLifeCycleStateBeforeGUID),
      Text<M, W>(&M::SetStateAfterGUID, &M::GetStateAfterGUID, &W::fLifeCycleStateAfterGUID),
      Text<M, W>(&M::SetDefinitionGUID, &M::GetDefinitionGUID, &W::fLifeCycleDefinitionGUID),
      Integer<M, W>(&M::SetIndex, &M::GetIndex, &W::fTransitionIndex),
      Integer<M, W>(&M::SetPermissionType, &M::GetPermissionType, &W::fPermissionType),
  };
  return table;
}

// The wire state change never carries the record's identifier.
template <class M, class W>
const TConverterTable<M, W>& StateChangeTable() {
  // A row is a pair of steps, first from the wire and then to the wire. The first row has no
  // reading step, and its sending step empties the HRID; a plain text row for the HRID here would
  // send the identifier after all.
  static const TConverterTable<M, W> table{
      {nullptr, [](M&, W& w) { w.fHRID.clear(); }},
      Text<M, W>(&M::SetItemRevisionGUID, &M::GetItemRevisionGUID, &W::fItemRevisionGUID),
      Text<M, W>(&M::SetStateTransitionGUID, &M::GetStateTransitionGUID, &W::fLifeCycleStateTransitionGUID),
      Text<M, W>(&M::SetStateAfterGUID, &M::GetStateAfterGUID, &W::fLifeCycleStateAfterGUID),
      Text<M, W>(&M::SetNote, &M::GetNote, &W::fNote),
  };
  return table;
}

// The HRID is read but not sent. The object GUID names whatever the content type is linked to,
// which lets definitions and naming schemes share this record.
template <class M, class W>
const TConverterTable<M, W>& ContentTypeLinkTable() {
  static const TConverterTable<M, W> table{
      Text<M, W>(&M::SetHRID, &M::GetHRID, &W::fHRID, TTravel::FromWire),
      Text<M, W>(&M::SetObjectGUID, &M::GetObjectGUID, &W::fObjectGUID),
      Text<M, W>(&M::SetContentTypeGUID, &M::GetContentTypeGUID, &W::fContentTypeGUID),
  };
  return table;
}

// The level's number, sequence and separator have longer names on the wire, such as fLevelIndex
// for Level. The last row ties the level to its scheme by GUID.
template <class M, class W>
const TConverterTable<M, W>& NameLevelTable() {
  static const TConverterTable<M, W> table{
      Text<M, W>(&M::SetHRID, &M::GetHRID, &W::fHRID),
      Integer<M, W>(&M::SetLevel, &M::GetLevel, &W::fLevelIndex),
      Text<M, W>(&M::SetSequence, &M::GetSequence, &W::fLevelSequence),
      Text<M, W>(&M::SetSeparator, &M::GetSeparator, &W::fLevelSeparator),
      Integer<M, W>(&M::SetMinimumWidth, &M::GetMinimumWidth, &W::fMinimumWidth),
      Text<M, W>(&M::SetRevisionNamingSchemeGUID, &M::GetRevisionNamingSchemeGUID, &W::fRevisionNamingSchemeGUID),
  };
  return table;
}

// An item tag is only a link: it names the item and the tag by GUID and holds neither object.
template <class M, class W>
const TConverterTable<M, W>& ItemTagTable() {
  static const TConverterTable<M, W> table{
      Text<M, W>(&M::SetHRID, &M::GetHRID, &W::fHRID),
      Text<M, W>(&M::SetItemGUID, &M::GetItemGUID, &W::fItemGUID),
      Text<M, W>(&M::SetTagGUID, &M::GetTagGUID, &W::fTagGUID),
  };
  return table;
}

}  // namespace

// Both directions take the same table, so a row added there changes sending and reading together.
// A field meant for one direction needs a travel argument, as the HRID of a content-type link has.
void AssignToVQZ_LifeCycleState(IULB_LifeCycleState& Source, wire::TVQZ_LifeCycleState& Dest) {
  To(StateTable<IULB_LifeCycleState, wire::TVQZ_LifeCycleState>(), Source, Dest);
}
void AssignFromVQZ_LifeCycleState(IULB_LifeCycleState& Dest, const wire::TVQZ_LifeCycleState& Source) {
  From(StateTable<IULB_LifeCycleState, wire::TVQZ_LifeCycleState>(), Dest, Source);
}

void AssignToVQZ_LifeCycleStateTransition(IULB_LifeCycleStateTransition& Source,
                                          wire::TVQZ_LifeCycleStateTransition& Dest) {
  To(TransitionTable<IULB_LifeCycleStateTransition, wire::TVQZ_LifeCycleStateTransition>(), Source, Dest);
}
void AssignFromVQZ_LifeCycleStateTransition(IULB_LifeCycleStateTransition& Dest,
                                            const wire::TVQZ_LifeCycleStateTransition& Source) {
  From(TransitionTable<IULB_LifeCycleStateTransition, wire::TVQZ_LifeCycleStateTransition>(), Dest, Source);
}

// Whatever HRID the model's change holds, the wire record goes out with an empty one.
void AssignToVQZ_LifeCycleStateChange(IULB_LifeCycleStateChange& Source, wire::TVQZ_LifeCycleStateChange& Dest) {
  To(StateChangeTable<IULB_LifeCycleStateChange, wire::TVQZ_LifeCycleStateChange>(), Source, Dest);
}
void AssignFromVQZ_LifeCycleStateChange(IULB_LifeCycleStateChange& Dest,
                                        const wire::TVQZ_LifeCycleStateChange& Source) {
  From(StateChangeTable<IULB_LifeCycleStateChange, wire::TVQZ_LifeCycleStateChange>(), Dest, Source);
}

void AssignToVQZ_ContentTypeLink(IULB_ContentTypeLink& Source, wire::TVQZ_ContentTypeLink& Dest) {
  To(ContentTypeLinkTable<IULB_ContentTypeLink, wire::TVQZ_ContentTypeLink>(), Source, Dest);
}
void AssignFromVQZ_ContentTypeLink(IULB_ContentTypeLink& Dest, const wire::TVQZ_ContentTypeLink& Source) {
  From(ContentTypeLinkTable<IULB_ContentTypeLink, wire::TVQZ_ContentTypeLink>(), Dest, Source);
}

void AssignToVQZ_RevisionNameLevel(IULB_RevisionNameLevel& Source, wire::TVQZ_RevisionNameLevel& Dest) {
  To(NameLevelTable<IULB_RevisionNameLevel, wire::TVQZ_RevisionNameLevel>(), Source, Dest);
}
void AssignFromVQZ_RevisionNameLevel(IULB_RevisionNameLevel& Dest, const wire::TVQZ_RevisionNameLevel& Source) {
  From(NameLevelTable<IULB_RevisionNameLevel, wire::TVQZ_RevisionNameLevel>(), Dest, Source);
}

void AssignToVQZ_ItemTag(IULB_ItemTag& Source, wire::TVQZ_ItemTag& Dest) {
  To(ItemTagTable<IULB_ItemTag, wire::TVQZ_ItemTag>(), Source, Dest);
}
void AssignFromVQZ_ItemTag(IULB_ItemTag& Dest, const wire::TVQZ_ItemTag& Source) {
  From(ItemTagTable<IULB_ItemTag, wire::TVQZ_ItemTag>(), Dest, Source);
}

void AssignToVQZ_TagFamily(IULB_TagFamily& Source, wire::TVQZ_TagFamily& Dest) {
  AssignToVQZ_Object(Source, Dest);
  Dest.fHRID = Source.GetHRID();
  // Flags are integers on the wire and are written as 1 or 0 only.
  Dest.fIsSystem = Source.GetIsSystem() ? 1 : 0;
}
void AssignFromVQZ_TagFamily(IULB_TagFamily& Dest, const wire::TVQZ_TagFamily& Source) {
  AssignFromVQZ_Object(Dest, Source);
  Dest.SetHRID(Source.fHRID);
  // Only exactly 1 counts as true; 0, 2 or -1 all read as false.
  Dest.SetIsSystem(Source.fIsSystem == 1);
}

// Sub-tags are not sent: a tag tree travels one tag at a time.
void AssignToVQZ_Tag(IULB_Tag& Source, wire::TVQZ_Tag& Dest) {
  AssignToVQZ_Object(Source, Dest);
  Dest.fHRID = Source.GetHRID();
  Dest.fTagFamilyGUID = Source.GetTagFamilyGUID();
  Dest.fParentTagGUID = Source.GetParentTagGUID();
}
void AssignFromVQZ_Tag(IULB_Tag& Dest, const wire::TVQZ_Tag& Source) {
  AssignFromVQZ_Object(Dest, Source);
  Dest.SetHRID(Source.fHRID);
  Dest.SetTagFamilyGUID(Source.fTagFamilyGUID);
  Dest.SetParentTagGUID(Source.fParentTagGUID);
  // ConvertToULB_Tag brings each sub-tag back through this function, so a whole tree is read in
  // one call. A root with two sub-tags, one of which has a sub-tag of its own, arrives as four
  // linked tags. Sending the same four takes four separate conversions, and only the parent GUID
  // then tells where each belongs.
  EachFromWire<wire::TVQZ_Tag>(
      Source.fSubTags, [&](rt::ComPtr<IULB_Tag> tag) { Dest.AddSubTag(std::move(tag)); }, ConvertToULB_Tag);
}

// The model's level is the wire's stage index. This function is also the way states reach the
// server, since they are sent as part of their stage.
void AssignToVQZ_LifeCycleStage(IULB_LifeCycleStage& Source, wire::TVQZ_LifeCycleStage& Dest) {
  AssignToVQZ_Object(Source, Dest);
  Dest.fHRID = Source.GetHRID();
  Dest.fStageIndex = Source.GetLevel();
  Dest.fLifeCycleDefinitionGUID = Source.GetDefinitionGUID();
  // The model offers its children by count and index rather than as a container, so the helper
  // gets one function for each, the wire list to fill and the converter for a single child.
  EachToWire([&] { return Source.GetStateCount(); }, [&](int i) { return Source.GetState(i); }, Dest.fStates,
             ConvertToVQZ_LifeCycleState);
}
void AssignFromVQZ_LifeCycleStage(IULB_LifeCycleStage& Dest, const wire::TVQZ_LifeCycleStage& Source) {
  AssignFromVQZ_Object(Dest, Source);
  Dest.SetHRID(Source.fHRID);
  Dest.SetLevel(Source.fStageIndex);
  Dest.SetDefinitionGUID(Source.fLifeCycleDefinitionGUID);
  // Each converted state is moved into the stage, so the lambda keeps no reference of its own. The
  // other child lists here are read in the same way.
  EachFromWire<wire::TVQZ_LifeCycleState>(
      Source.fStates, [&](rt::ComPtr<IULB_LifeCycleState> state) { Dest.AddState(std::move(state)); },
      ConvertToULB_LifeCycleState);
}

// The access rights in Dest stay as they were, because only the reading function handles them. A
// caller that needs rights on the server cannot rely on this conversion to carry them.
void AssignToVQZ_LifeCycleDefinition(IULB_LifeCycleDefinition& Source, wire::TVQZ_LifeCycleDefinition& Dest) {
  AssignToVQZ_Object(Source, Dest);
  Dest.fHRID = Source.GetHRID();
  Dest.fLifeCycleManagement = LifeCycleManagementToText(Source.GetLifeCycleManagement());
  Dest.fLinkToRevisionScheme = Source.GetLinkToRevisionScheme() ? 1 : 0;
  Dest.fControlPerContentType = Source.GetControlPerContentType() ? 1 : 0;
  // Each stage takes its states along, so the definition has no separate list of states to send.
  EachToWire([&] { return Source.GetStageCount(); }, [&](int i) { return Source.GetStage(i); }, Dest.fStages,
             ConvertToVQZ_LifeCycleStage);
  EachToWire([&] { return Source.GetStateTransitionCount(); }, [&](int i) { return Source.GetStateTransition(i); },
             Dest.fStateTransitions, ConvertToVQZ_LifeCycleStateTransition);
  EachToWire([&] { return Source.GetContentTypeLinkCount(); }, [&](int i) { return Source.GetContentTypeLink(i); },
             Dest.fContentTypeLinks, ConvertToVQZ_ContentTypeLink);
}
void AssignFromVQZ_LifeCycleDefinition(IULB_LifeCycleDefinition& Dest, const wire::TVQZ_LifeCycleDefinition& Source) {
  AssignFromVQZ_Object(Dest, Source);
  Dest.SetHRID(Source.fHRID);
  // An unfamiliar management text becomes Simple here, and sending the definition back would then
  // write "Simple" in its place.
  Dest.SetLifeCycleManagement(TextToLifeCycleManagement(Source.fLifeCycleManagement));
  Dest.SetLinkToRevisionScheme(Source.fLinkToRevisionScheme == 1);
  Dest.SetControlPerContentType(Source.fControlPerContentType == 1);
  // Rights are read before the child lists, straight from the definition's own record; the stages
  // and transitions read below get none from this call.
  AssignAccessRights(Dest, Source.fAccessRights);
  EachFromWire<wire::TVQZ_LifeCycleStage>(
      Source.fStages, [&](rt::ComPtr<IULB_LifeCycleStage> stage) { Dest.AddStage(std::move(stage)); },
      ConvertToULB_LifeCycleStage);
  // A transition keeps its states as GUIDs, so it is converted without looking up the stages added
  // above, and a GUID that matches none of them is not noticed here.
  EachFromWire<wire::TVQZ_LifeCycleStateTransition>(
      Source.fStateTransitions,
      [&](rt::ComPtr<IULB_LifeCycleStateTransition> transition) { Dest.AddStateTransition(std::move(transition)); },
      ConvertToULB_LifeCycleStateTransition);
  EachFromWire<wire::TVQZ_ContentTypeLink>(
      Source.fContentTypeLinks,
      [&](rt::ComPtr<IULB_ContentTypeLink> link) { Dest.AddContentTypeLink(std::move(link)); },
      ConvertToULB_ContentTypeLink);
}

// Follows the pattern of the definition: own fields, then name levels, then content-type links.
// The separator is copied as plain text, and the access rights are not written.
void AssignToVQZ_RevisionNamingScheme(IULB_RevisionNamingScheme& Source, wire::TVQZ_RevisionNamingScheme& Dest) {
  AssignToVQZ_Object(Source, Dest);
  Dest.fHRID = Source.GetHRID();
  Dest.fItemRevisionSeparator = Source.GetItemRevisionSeparator();
  Dest.fControlPerContentType = Source.GetControlPerContentType() ? 1 : 0;
  EachToWire([&] { return Source.GetNameLevelCount(); }, [&](int i) { return Source.GetNameLevel(i); }, Dest.fLevels,
             ConvertToVQZ_RevisionNameLevel);
  // The links use the same converter as those of a definition, so their HRID is not sent from here
  // either.
  EachToWire([&] { return Source.GetContentTypeLinkCount(); }, [&](int i) { return Source.GetContentTypeLink(i); },
             Dest.fContentTypeLinks, ConvertToVQZ_ContentTypeLink);
}
// The levels are added one by one as the wire list is walked; nothing here sorts them by their
// level number. Dest should start without levels or links, since this function only adds to what
// is there.
void AssignFromVQZ_RevisionNamingScheme(IULB_RevisionNamingScheme& Dest,
                                        const wire::TVQZ_RevisionNamingScheme& Source) {
  AssignFromVQZ_Object(Dest, Source);
  Dest.SetHRID(Source.fHRID);
  Dest.SetItemRevisionSeparator(Source.fItemRevisionSeparator);
  Dest.SetControlPerContentType(Source.fControlPerContentType == 1);
  AssignAccessRights(Dest, Source.fAccessRights);
  EachFromWire<wire::TVQZ_RevisionNameLevel>(
      Source.fLevels, [&](rt::ComPtr<IULB_RevisionNameLevel> level) { Dest.AddNameLevel(std::move(level)); },
      ConvertToULB_RevisionNameLevel);
  EachFromWire<wire::TVQZ_ContentTypeLink>(
      Source.fContentTypeLinks,
      [&](rt::ComPtr<IULB_ContentTypeLink> link) { Dest.AddContentTypeLink(std::move(link)); },
      ConvertToULB_ContentTypeLink);
}

// All the types above can be created in both directions, but two-way lists exist only for those
// converted in bulk on their own. Stages, transitions, content-type links and name levels have no
// list macro, because their parents convert them one at a time through EachToWire and
// EachFromWire. A new child type needs its creator line here before a parent can use its Convert
// functions.
QUENOR_VAULT_CREATORS(LifeCycleDefinition, IULB_LifeCycleDefinition, TULB_LifeCycleDefinition)
QUENOR_VAULT_CREATORS(LifeCycleStage, IULB_LifeCycleStage, TULB_LifeCycleStage)
QUENOR_VAULT_CREATORS(LifeCycleState, IULB_LifeCycleState, TULB_LifeCycleState)
QUENOR_VAULT_CREATORS(LifeCycleStateTransition, IULB_LifeCycleStateTransition, TULB_LifeCycleStateTransition)
QUENOR_VAULT_CREATORS(LifeCycleStateChange, IULB_LifeCycleStateChange, TULB_LifeCycleStateChange)
QUENOR_VAULT_CREATORS(ContentTypeLink, IULB_ContentTypeLink, TULB_ContentTypeLink)
QUENOR_VAULT_CREATORS(RevisionNamingScheme, IULB_RevisionNamingScheme, TULB_RevisionNamingScheme)
QUENOR_VAULT_CREATORS(RevisionNameLevel, IULB_RevisionNameLevel, TULB_RevisionNameLevel)
QUENOR_VAULT_CREATORS(TagFamily, IULB_TagFamily, TULB_TagFamily)
QUENOR_VAULT_CREATORS(Tag, IULB_Tag, TULB_Tag)
QUENOR_VAULT_CREATORS(ItemTag, IULB_ItemTag, TULB_ItemTag)

QUENOR_VAULT_LISTS(LifeCycleDefinition, IULB_LifeCycleDefinition)
QUENOR_VAULT_LISTS(LifeCycleStateChange, IULB_LifeCycleStateChange)
QUENOR_VAULT_LISTS(RevisionNamingScheme, IULB_RevisionNamingScheme)
QUENOR_VAULT_LISTS(TagFamily, IULB_TagFamily)
QUENOR_VAULT_LISTS(Tag, IULB_Tag)
QUENOR_VAULT_LISTS(ItemTag, IULB_ItemTag)

QUENOR_VAULT_FROM_WIRE_LIST_DEFINITION(LifeCycleState)

}  // namespace quenor::vault
