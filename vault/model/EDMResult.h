/*
 * Carries outcomes back to callers as a success flag, a message and a fault code, alone or with
 * the GUID of a record. A result list has an outcome of its own and one for each record it holds;
 * the two are set separately, so a failed record does not clear the list's success flag. Callers
 * add a record, fill in the object they get back, and later ask the list for its first failure or
 * its error text.
 */
#pragma once
// The outcome of every vault operation: message, success flag and fault code; the outcome naming one
// record; the outcome of an edit of several records.
#include <string>
#include <vector>

#include "vault/model/EDMObject.h"

namespace quenor::vault {

struct EDM_ResultFields : TPlainLevel<EDM_ResultFields> {
  std::string fMessage;
  // An outcome counts as failed until someone reports success, so a forgotten SetSuccess(true)
  // shows up as a failure.
  bool fSuccess = false;
  std::string fFaultCode;
};

struct EDM_RecordResultFields : TPlainLevel<EDM_RecordResultFields> {
  std::string fGUID;
};

struct EDM_RecordResultListFields {
  virtual ~EDM_RecordResultListFields() = default;
  void CopyLevelTo(EDM_RecordResultListFields& to) const;
  std::vector<rt::ComPtr<IEDM_RecordResult>> fRecords;
};

template <class D, class I>
class EDM_ResultFace : public TEDM_Face<D, I> {
 public:
  void SetMessage(std::string_view Value) override { this->d().fMessage = Value; }
  void SetSuccess(bool Value) override { this->d().fSuccess = Value; }
  std::string GetMessage() override { return this->d().fMessage; }
  bool GetSuccess() override { return this->d().fSuccess; }
  // Sets the text and the failure together, where SetMessage leaves the flag alone. The fault code
  // is not touched, so one set earlier stays in place.
  void SetError(std::string_view Value) override {
    this->d().fMessage = Value;
    this->d().fSuccess = false;
  }
  void SetFaultCode(std::string_view Value) override { this->d().fFaultCode = Value; }
  std::string GetFaultCode() override { return this->d().fFaultCode; }
};

template <class D>
class EDM_RecordResultFace : public EDM_ResultFace<D, IEDM_RecordResult> {
 public:
  void SetGUID(std::string_view Value) override { this->d().fGUID = Value; }
  std::string GetGUID() override { return this->d().fGUID; }
};

template <class D>
class EDM_RecordResultListFace : public EDM_ResultFace<D, IEDM_RecordResultList> {
 public:
  int GetRecordCount() override { return static_cast<int>(this->d().fRecords.size()); }
  rt::ComPtr<IEDM_RecordResult> GetRecord(int Index) override { return CheckedAt(this->d().fRecords, Index); }
  void ClearRecords() override { this->d().fRecords.clear(); }
  rt::ComPtr<IEDM_RecordResult> AddRecord() override;
  void DeleteRecord(int Index) override {
    // Called only for its check: a bad index raises here, before erase could be given an iterator
    // outside the list.
    CheckedAt(this->d().fRecords, Index);
    this->d().fRecords.erase(this->d().fRecords.begin() + Index);
  }
  // Null entries are passed over. For success, failure, failure the answer is 1; an empty list or
  // one without failures gives -1.
  int GetFirstFailedIndex() override {
    const auto& records = this->d().fRecords;
    for (std::size_t i = 0; i < records.size(); ++i)
      if (records[i] && !records[i]->GetSuccess()) return static_cast<int>(i);
    return -1;
  }
  // Only the first failed record is asked. If its message is empty, the list's own message is
  // returned, even when a later failed record has a text.
  std::string GetErrorMessage() override {
    const int failed = GetFirstFailedIndex();
    if (failed >= 0)
      if (std::string message = this->d().fRecords[static_cast<std::size_t>(failed)]->GetMessage(); !message.empty())
        return message;
    return this->d().fMessage;
  }
};

class TEDM_Result : public EDM_ResultFields,
                    public TEDM_Object<TEDM_Result, IEDM_Result, TCopyShape::Result, TFieldLevels<EDM_ResultFields>,
                                       EDM_ResultFace<TEDM_Result, IEDM_Result>> {};

class TEDM_RecordResult : public EDM_ResultFields,
                          public EDM_RecordResultFields,
                          public TEDM_Object<TEDM_RecordResult, IEDM_RecordResult, TCopyShape::Result,
                                             TFieldLevels<EDM_ResultFields, EDM_RecordResultFields>,
                                             EDM_RecordResultFace<TEDM_RecordResult>> {};

class TEDM_RecordResultList : public EDM_ResultFields,
                              public EDM_RecordResultListFields,
                              public TEDM_Object<TEDM_RecordResultList, IEDM_RecordResultList, TCopyShape::Result,
                                                 TFieldLevels<EDM_ResultFields, EDM_RecordResultListFields>,
                                                 EDM_RecordResultListFace<TEDM_RecordResultList>> {};

// Defined below the classes because it names TEDM_RecordResult, which must be known by this point.
// The list and the caller share the returned object, so what the caller fills in afterwards is
// seen by the list.
template <class D>
rt::ComPtr<IEDM_RecordResult> EDM_RecordResultListFace<D>::AddRecord() {
  rt::ComPtr<IEDM_RecordResult> record = rt::CreateInterfaced<TEDM_RecordResult>();
  this->d().fRecords.push_back(record);
  return record;
}

}  // namespace quenor::vault
