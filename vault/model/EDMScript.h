/*
 * Models a script's answer as a tree: a script result owns atomic groups, and each group owns the
 * results of its commands. Every node is a result with its own success flag and message, and
 * nothing here derives a parent's outcome from its children, so whoever builds the tree sets each
 * level. The asynchronous task stands apart from the tree: it is a record that holds a status and
 * the script's result as a string.
 */
#pragma once
// What the vault answers to server-side script batches (per atomic group and per command), the state
// of a script run as an asynchronous task, and the exception that stops a long read on request.
#include <cstdint>
#include <string>

#include "vault/model/EDMProperty.h"
#include "vault/model/EDMRecord.h"
#include "vault/model/EDMResult.h"

namespace quenor::vault {

// There is no value for failure: atsFinished alone does not tell whether the script succeeded.
enum class TAsyncTaskStatus : std::uint8_t { atsWorking, atsFinished };

// Raised with "Terminated by user" when a caller's interruptor stops a long read.
class EEDM_AsyncInterruptor : public rt::Exception {
 public:
  using rt::Exception::Exception;
};

// Being a record result as well, a command's outcome can be read through the parent interface by
// code that knows nothing of scripts.
class IEDM_ScriptCommandResult : public IEDM_RecordResult {
 public:
  using Parent = IEDM_RecordResult;
  static constexpr rt::IID Iid = win::MakeGUID("{9A9A145E-9A02-478B-B30F-33CA31BA6B87}");
  QUENOR_EDM_PROPERTY(std::string, Operation)
  QUENOR_EDM_PROPERTY(win::GUID, ObjectType)
};

class IEDM_ScriptAtomicGroupResult : public IEDM_Result {
 public:
  using Parent = IEDM_Result;
  static constexpr rt::IID Iid = win::MakeGUID("{53BB119E-E743-45FB-8939-F5B89A0C710B}");
  // This is the text that FindAtomicGroupByHRID compares.
  QUENOR_EDM_PROPERTY(std::string, HRID)
  QUENOR_EDM_LIST(IEDM_ScriptCommandResult, Command)
};

class IEDM_ScriptResult : public IEDM_Result {
 public:
  using Parent = IEDM_Result;
  static constexpr rt::IID Iid = win::MakeGUID("{839A7E8D-FE16-43B9-92A1-2E6AB130A06F}");
  QUENOR_EDM_LIST(IEDM_ScriptAtomicGroupResult, AtomicGroup)
  // Exact comparison; null when none.
  virtual rt::ComPtr<IEDM_ScriptAtomicGroupResult> FindAtomicGroupByHRID(std::string_view HRID) = 0;
  QUENOR_EDM_PROPERTY(std::string, TaskGUID)
};

class IEDM_AsyncScriptTask : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{61C740E0-7095-49FB-9DF5-7F9517791816}");
  QUENOR_EDM_PROPERTY(TAsyncTaskStatus, Status)
  QUENOR_EDM_PROPERTY(std::string, ScriptResult)
};

// The object type stays with its command: a copy carries the operation only.
struct EDM_ScriptCommandResultFields {
  virtual ~EDM_ScriptCommandResultFields() = default;
  // Copied into a new object, a command therefore reads an all-zero ObjectType.
  void CopyLevelTo(EDM_ScriptCommandResultFields& to) const { to.fOperation = fOperation; }
  std::string fOperation;
  win::GUID fObjectType{};
};

// Repeats the GUID accessors because EDM_RecordResultFace is tied to IEDM_RecordResult and cannot
// serve this wider interface. Both faces use the same fGUID of EDM_RecordResultFields.
template <class D>
class EDM_ScriptCommandResultFace : public EDM_ResultFace<D, IEDM_ScriptCommandResult> {
 public:
  void SetGUID(std::string_view Value) override { this->d().fGUID = Value; }
  std::string GetGUID() override { return this->d().fGUID; }
  QUENOR_EDM_FIELD(std::string, Operation, fOperation)
  QUENOR_EDM_FIELD(win::GUID, ObjectType, fObjectType)
};

class TEDM_ScriptCommandResult
    : public TEDM_Class<TEDM_ScriptCommandResult, IEDM_ScriptCommandResult, EDM_ScriptCommandResultFace,
                        TCopyShape::Result, EDM_ResultFields, EDM_RecordResultFields, EDM_ScriptCommandResultFields> {
};

struct EDM_ScriptAtomicGroupResultFields : TPlainLevel<EDM_ScriptAtomicGroupResultFields> {
  std::string fHRID;
  // TOwnedList clones on copy, so this level can stay a plain one and a copied group still gets
  // command objects of its own.
  TOwnedList<IEDM_ScriptCommandResult> fCommands;
};

template <class D>
class EDM_ScriptAtomicGroupResultFace : public EDM_ResultFace<D, IEDM_ScriptAtomicGroupResult> {
 public:
  QUENOR_EDM_FIELD(std::string, HRID, fHRID)
  QUENOR_EDM_LIST_FIELD(IEDM_ScriptCommandResult, Command, fCommands)
};

class TEDM_ScriptAtomicGroupResult
    : public TEDM_Class<TEDM_ScriptAtomicGroupResult, IEDM_ScriptAtomicGroupResult, EDM_ScriptAtomicGroupResultFace,
                        TCopyShape::Result, EDM_ResultFields, EDM_ScriptAtomicGroupResultFields> {};

struct EDM_ScriptResultFields : TPlainLevel<EDM_ScriptResultFields> {
  // As with the commands of a group, copying clones the groups; a plain vector of pointers would
  // share them between the two results.
  TOwnedList<IEDM_ScriptAtomicGroupResult> fAtomicGroups;
  std::string fTaskGUID;
};

template <class D>
class EDM_ScriptResultFace : public EDM_ResultFace<D, IEDM_ScriptResult> {
 public:
  QUENOR_EDM_LIST_FIELD(IEDM_ScriptAtomicGroupResult, AtomicGroup, fAtomicGroups)
  QUENOR_EDM_FIELD(std::string, TaskGUID, fTaskGUID)
  rt::ComPtr<IEDM_ScriptAtomicGroupResult> FindAtomicGroupByHRID(std::string_view HRID) override {
    // The first group wins, and case counts, unlike in lookups of parameters by name. The null
    // test is needed because AddAtomicGroup accepts any pointer. An empty HRID finds the first
    // group that has none.
    for (const auto& group : this->d().fAtomicGroups)
      if (group && group->GetHRID() == HRID) return group;
    return nullptr;
  }
};

class TEDM_ScriptResult : public TEDM_Class<TEDM_ScriptResult, IEDM_ScriptResult, EDM_ScriptResultFace,
                                            TCopyShape::Result, EDM_ResultFields, EDM_ScriptResultFields> {};

// A new task is working and has an empty result. The two fields are set separately: storing the
// result does not move the status to finished.
struct EDM_AsyncScriptTaskFields : TPlainLevel<EDM_AsyncScriptTaskFields> {
  TAsyncTaskStatus fStatus = TAsyncTaskStatus::atsWorking;
  std::string fScriptResult;
};

template <class D>
class EDM_AsyncScriptTaskFace : public EDM_RecordFace<D, IEDM_AsyncScriptTask> {
 public:
  QUENOR_EDM_FIELD(TAsyncTaskStatus, Status, fStatus)
  QUENOR_EDM_FIELD(std::string, ScriptResult, fScriptResult)
};

class TEDM_AsyncScriptTask
    : public TEDM_Class<TEDM_AsyncScriptTask, IEDM_AsyncScriptTask, EDM_AsyncScriptTaskFace, TCopyShape::Record,
                        EDM_RecordFields, EDM_AsyncScriptTaskFields> {};

}  // namespace quenor::vault
