/*
 * Builds, for five record classes, the table that ties each data member to its element name on the
 * wire. Each table is a function-local static, so it is made on the first call to Fields() and the
 * same reference is returned from then on. The entries are made from pointers to members, not from
 * values, so a table is not bound to any one instance.
 */
#include "vault/proxy/VaultTaskRecords.h"

namespace vault::proxy {

using namespace ws;

const TWireFields<TVQZ_AsyncScriptTask>& TVQZ_AsyncScriptTask::Fields() {
  using C = TVQZ_AsyncScriptTask;
  static const TWireFields<C> fields{
      WireEnum(&C::fStatus, "Status", "VQZ_AsyncTaskStatus", TVQZ_AsyncTaskStatusValues),
      WireString(&C::fScriptResult, "ScriptResult"),
  };
  return fields;
}

const TWireFields<TReservationResult>& TReservationResult::Fields() {
  using C = TReservationResult;
  // The quoted names are what the messages use, and they differ from the member names: FHRID
  // travels as "HRID". A member can be renamed freely, but changing a quoted name changes the
  // message.
  static const TWireFields<C> fields{
      WireEnum(&C::FResult, "Result", "TReservationStatus", TReservationStatusValues),
      WireString(&C::FHRID, "HRID"),
  };
  return fields;
}

const TWireFields<TVQZ_WhereUsedByItemParams>& TVQZ_WhereUsedByItemParams::Fields() {
  using C = TVQZ_WhereUsedByItemParams;
  static const TWireFields<C> fields{
      WireString(&C::FItemGuid, "ItemGuid"),
      WireInteger(&C::FLimit, "Limit"),
      WireInteger(&C::FStart, "Start"),
  };
  return fields;
}

const TWireFields<TVQZ_WhereUsedByRevisionParams>& TVQZ_WhereUsedByRevisionParams::Fields() {
  using C = TVQZ_WhereUsedByRevisionParams;
  static const TWireFields<C> fields{
      WireString(&C::FRevisionGuid, "RevisionGuid"),
      WireInteger(&C::FLimit, "Limit"),
      WireInteger(&C::FStart, "Start"),
  };
  return fields;
}

const TWireFields<TVQZ_WhereUsedRelation>& TVQZ_WhereUsedRelation::Fields() {
  using C = TVQZ_WhereUsedRelation;
  static const TWireFields<C> fields{
      WireString(&C::FChildRevisionGuid, "ChildRevisionGuid"),
      WireString(&C::FParentRevisionGuid, "ParentRevisionGuid"),
  };
  return fields;
}

// Although defaulted outside the class bodies, these constructors still apply the member
// initialisers of the header: a new task starts as atsWorking and new where-used parameters start
// with both numbers at 0.
TVQZ_AsyncScriptTask::TVQZ_AsyncScriptTask() = default;
TVQZ_AsyncScriptTask::~TVQZ_AsyncScriptTask() = default;
TReservationResult::TReservationResult() = default;
TReservationResult::~TReservationResult() = default;
TVQZ_WhereUsedByItemParams::TVQZ_WhereUsedByItemParams() = default;
TVQZ_WhereUsedByItemParams::~TVQZ_WhereUsedByItemParams() = default;
TVQZ_WhereUsedByRevisionParams::TVQZ_WhereUsedByRevisionParams() = default;
TVQZ_WhereUsedByRevisionParams::~TVQZ_WhereUsedByRevisionParams() = default;
TVQZ_WhereUsedRelation::TVQZ_WhereUsedRelation() = default;
TVQZ_WhereUsedRelation::~TVQZ_WhereUsedRelation() = default;

}  // namespace vault::proxy
