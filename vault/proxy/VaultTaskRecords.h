/*
 * Declares data holders that describe themselves: each class passes itself as the first template
 * argument of its wire base and supplies a static ClassName and a static Fields() table. Four of
 * them build on TVaultClass, while the reservation result combines TWireClass with an interfaced
 * object directly. Numbers and states have initialisers and strings start empty, so a new record
 * has defined contents before anything is read into it.
 */
#pragma once
// Single-purpose records: an asynchronous script task, the reservation of one item HRID, and the
// parameters and relations of the where-used operations.
#include <string>
#include <string_view>

#include "vault/proxy/VaultRecords.h"

namespace vault::proxy {

enum class TVQZ_AsyncTaskStatus : std::uint8_t { atsWorking, atsFinished };
// The names stand in the order of the enumerators, atsWorking being 0 and atsFinished 1. A new
// state must be added at the same position in both.
inline constexpr std::string_view TVQZ_AsyncTaskStatusValues = "atsWorking|atsFinished";

class TVQZ_AsyncScriptTask : public TVaultClass<TVQZ_AsyncScriptTask, TVQZ_Object, IVQZ_AsyncScriptTask> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_AsyncScriptTask";
  TVQZ_AsyncScriptTask();
  ~TVQZ_AsyncScriptTask() override;
  static const TWireFields<TVQZ_AsyncScriptTask>& Fields();
  // Starts as atsWorking, so a task whose status has not been filled in does not look finished.
  TVQZ_AsyncTaskStatus fStatus = TVQZ_AsyncTaskStatus::atsWorking;
  std::string fScriptResult;
};

// Not a vault wire object: no Clone or Assign.
class TReservationResult : public ws::TWireClass<TReservationResult>, public rt::TInterfacedObject<IReservationResult> {
 public:
  static constexpr std::string_view ClassName = "TReservationResult";
  TReservationResult();
  ~TReservationResult() override;
  static const TWireFields<TReservationResult>& Fields();
  // The accessors work on the same public members that Fields() lists, so it makes no difference
  // whether a value was set through the interface or directly. The string is returned as a copy,
  // which a later SetHRID does not change.
  std::string GetHRID() override { return FHRID; }
  TReservationStatus GetResult() override { return FResult; }
  void SetHRID(std::string_view Value) override { FHRID = Value; }
  void SetResult(TReservationStatus Value) override { FResult = Value; }

  std::string FHRID;
  TReservationStatus FResult = TReservationStatus::rsUndefined;
};

class TVQZ_WhereUsedByItemParams
    : public TVaultClass<TVQZ_WhereUsedByItemParams, TVQZ_AbstractSerializable, IVQZ_WhereUsedByItemParams> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_WhereUsedByItemParams";
  TVQZ_WhereUsedByItemParams();
  ~TVQZ_WhereUsedByItemParams() override;
  static const TWireFields<TVQZ_WhereUsedByItemParams>& Fields();
  std::string FItemGuid;
  // Signed, and stored without a range check, as is FStart.
  std::int32_t FLimit = 0;
  std::int32_t FStart = 0;
};

class TVQZ_WhereUsedByRevisionParams
    : public TVaultClass<TVQZ_WhereUsedByRevisionParams, TVQZ_AbstractSerializable, IVQZ_WhereUsedByRevisionParams> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_WhereUsedByRevisionParams";
  TVQZ_WhereUsedByRevisionParams();
  ~TVQZ_WhereUsedByRevisionParams() override;
  static const TWireFields<TVQZ_WhereUsedByRevisionParams>& Fields();
  std::string FRevisionGuid;
  std::int32_t FLimit = 0;
  std::int32_t FStart = 0;
};

// One parent and child link, held as two revision guids and not as references to the records
// themselves.
class TVQZ_WhereUsedRelation
    : public TVaultClass<TVQZ_WhereUsedRelation, TVQZ_AbstractSerializable, IVQZ_WhereUsedRelation> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_WhereUsedRelation";
  TVQZ_WhereUsedRelation();
  ~TVQZ_WhereUsedRelation() override;
  static const TWireFields<TVQZ_WhereUsedRelation>& Fields();
  std::string FChildRevisionGuid;
  std::string FParentRevisionGuid;
};

}  // namespace vault::proxy
