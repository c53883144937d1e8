/*
 * Builds record classes from two halves: level structs that hold the fields and know how to copy
 * them, and face templates that implement an interface over those fields through d(). A concrete
 * class inherits its levels and names them again in TFieldLevels, next to the face that reads
 * them. Parameter calls on a record go from its face to a short-lived TParameterListOps over the
 * record's list, and from there to the single parameter objects. Lookups that find nothing answer
 * neutral values instead of raising.
 */
#pragma once
// Records: the audit fields every record carries, the access flags of shareable records, named
// parameters, and records that hold a list of parameters.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "vault/model/EDMObject.h"

namespace quenor::vault {

// The real value of a parameter that has none.
inline double NoRealValue() { return std::numeric_limits<double>::quiet_NaN(); }

// Both dates stay 0 until a caller sets them; nothing in the record face fills them in.
struct EDM_RecordFields : TPlainLevel<EDM_RecordFields> {
  TDateTime fLastModifiedDate = 0;
  std::string fLastModifiedByName;
  std::string fLastModifiedByGUID;
  TDateTime fCreatedDate = 0;
  std::string fCreatedByName;
  std::string fCreatedByGUID;
  std::string fGUID;
  std::string fHRID;
};

// The sharing control is answered by the classes' own interfaces; a copy carries it all the same.
struct EDM_ShareableRecordFields {
  virtual ~EDM_ShareableRecordFields() = default;
  // The copy is written out by hand, so a field added to this level stays out of copies until it
  // is named here too.
  void CopyLevelTo(EDM_ShareableRecordFields& to) const {
    to.fSharingControl = fSharingControl;
    to.fCanRead = fCanRead;
    to.fCanUpdate = fCanUpdate;
    to.fCanCreate = fCanCreate;
    to.fCanDelete = fCanDelete;
  }
  std::int32_t fSharingControl = 0;
  // All four rights start granted; code that restricts a record has to clear them explicitly.
  bool fCanRead = true;
  bool fCanUpdate = true;
  bool fCanCreate = true;
  bool fCanDelete = true;
  // The update right unless the class narrows it.
  bool CanUpdate() const { return fCanUpdate; }
};

struct EDM_ParameterFields : TPlainLevel<EDM_ParameterFields> {
  std::string fParameterName;
  std::string fParameterValue;
  // NaN marks a missing number and is unequal even to itself, so test for it with std::isnan and
  // not with ==.
  double fParameterRealValue = NoRealValue();
  // The same type that SetParameter passes, so a newly made parameter and one set by name and
  // value alone agree.
  std::string fParameterType{DefaultParameterType};
  bool fIsSystemParameter = false;
};

struct EDM_ParameterizedRecordFields {
  virtual ~EDM_ParameterizedRecordFields() = default;
  // The list holds pointers, so a plain assignment would leave both records editing the same
  // parameters; the clones keep them apart.
  void CopyLevelTo(EDM_ParameterizedRecordFields& to) const { CloneList(fParameterList, to.fParameterList); }
  std::vector<rt::ComPtr<IEDM_Parameter>> fParameterList;
};

template <class D, class I>
class EDM_RecordFace : public TEDM_Face<D, I> {
 public:
  void SetLastModifiedDate(TDateTime Value) override { this->d().fLastModifiedDate = Value; }
  void SetLastModifiedByName(std::string_view Value) override { this->d().fLastModifiedByName = Value; }
  void SetLastModifiedByGUID(std::string_view Value) override { this->d().fLastModifiedByGUID = Value; }
  void SetCreatedDate(TDateTime Value) override { this->d().fCreatedDate = Value; }
  void SetCreatedByName(std::string_view Value) override { this->d().fCreatedByName = Value; }
  void SetCreatedByGUID(std::string_view Value) override { this->d().fCreatedByGUID = Value; }
  void SetGUID(std::string_view Value) override { this->d().fGUID = Value; }
  void SetHRID(std::string_view Value) override { this->d().fHRID = Value; }
  TDateTime GetLastModifiedDate() override { return this->d().fLastModifiedDate; }
  std::string GetLastModifiedByName() override { return this->d().fLastModifiedByName; }
  std::string GetLastModifiedByGUID() override { return this->d().fLastModifiedByGUID; }
  TDateTime GetCreatedDate() override { return this->d().fCreatedDate; }
  std::string GetCreatedByName() override { return this->d().fCreatedByName; }
  std::string GetCreatedByGUID() override { return this->d().fCreatedByGUID; }
  std::string GetGUID() override { return this->d().fGUID; }
  std::string GetHRID() override { return this->d().fHRID; }
};

// The four access flags over a face Base; the update right is the class's to judge (folders of one
// type and items and revisions of one content type refuse it).
template <class D, class Base>
class EDM_AccessFlagsFace : public Base {
 public:
  bool GetCanRead() override { return this->d().fCanRead; }
  // Asks the class through d() instead of reading the flag, so a CanUpdate declared in D takes
  // precedence. In a class that narrows the right, this can answer false even after
  // SetCanUpdate(true).
  bool GetCanUpdate() override { return this->d().CanUpdate(); }
  bool GetCanCreate() override { return this->d().fCanCreate; }
  bool GetCanDelete() override { return this->d().fCanDelete; }
  void SetCanRead(bool Value) override { this->d().fCanRead = Value; }
  void SetCanUpdate(bool Value) override { this->d().fCanUpdate = Value; }
  void SetCanCreate(bool Value) override { this->d().fCanCreate = Value; }
  void SetCanDelete(bool Value) override { this->d().fCanDelete = Value; }
};

// Stacks the access flags on the record face, so D needs both EDM_RecordFields and
// EDM_ShareableRecordFields among its levels.
template <class D, class I>
using EDM_ShareableRecordFace = EDM_AccessFlagsFace<D, EDM_RecordFace<D, I>>;

// The text value and the real value are independent: SetParameterValue("2.5") leaves the real
// value at NaN until SetParameterRealValue is called.
template <class D>
class EDM_ParameterFace : public EDM_RecordFace<D, IEDM_Parameter> {
 public:
  void SetParameterName(std::string_view Value) override { this->d().fParameterName = Value; }
  void SetParameterValue(std::string_view Value) override { this->d().fParameterValue = Value; }
  void SetParameterType(std::string_view Value) override { this->d().fParameterType = Value; }
  void SetParameterRealValue(double Value) override { this->d().fParameterRealValue = Value; }
  std::string GetParameterName() override { return this->d().fParameterName; }
  std::string GetParameterValue() override { return this->d().fParameterValue; }
  std::string GetParameterType() override { return this->d().fParameterType; }
  double GetParameterRealValue() override { return this->d().fParameterRealValue; }
  void SetIsSystemParameter(bool Value) override { this->d().fIsSystemParameter = Value; }
  bool GetIsSystemParameter() override { return this->d().fIsSystemParameter; }
};

// The parameter operations over a parameter list, shared by every class that holds one.
class TParameterListOps {
 public:
  // Only a reference to the list is kept, so the list must outlive this object.
  explicit TParameterListOps(std::vector<rt::ComPtr<IEDM_Parameter>>& List) : fList(List) {}
  void SetParameterEx(std::string_view Name, std::string_view Value, std::string_view ParameterType, double RealValue);
  int IndexOf(std::string_view Name) const;
  // Null outside the list.
  rt::ComPtr<IEDM_Parameter> At(int Index) const;
  // An empty GUID answers null straight away; otherwise it could match the first parameter that
  // has no GUID.
  rt::ComPtr<IEDM_Parameter> ByGUID(std::string_view GUID) const;
  // A null parameter is ignored, so this path never puts a null entry in the list.
  void Add(rt::ComPtr<IEDM_Parameter> Parameter);
  void Delete(int Index);
  void CopyTo(IEDM_ParameterizedRecord* Dest) const;

 private:
  std::vector<rt::ComPtr<IEDM_Parameter>>& fList;
};

// The getters by name turn the name into an index and call their counterparts by index. A missing
// name gives -1, which lies outside every list, so both forms share the same fallback values.
template <class D, class I>
class EDM_ParameterizedRecordFace : public EDM_RecordFace<D, I> {
 public:
  // Also resets an existing parameter's type and real value. A parameter holding the real value
  // 2.5 reads NaN after SetParameter is called with its name, so use SetParameterEx where the
  // number must survive.
  void SetParameter(std::string_view Name, std::string_view Value) override {
    SetParameterEx(Name, Value, DefaultParameterType, NoRealValue());
  }
  void SetParameterEx(std::string_view Name, std::string_view Value, std::string_view ParameterType,
                      double RealValue) override {
    ops().SetParameterEx(Name, Value, ParameterType, RealValue);
  }
  // Renames without looking for another parameter of that name. If two end up equal, lookups by
  // name find the one with the lower index. An index outside the list does nothing, here and in
  // the setters below.
  void SetParameterNameAt(int Index, std::string_view Value) override {
    if (auto p = ops().At(Index)) p->SetParameterName(Value);
  }
  void SetParameterValueAt(int Index, std::string_view Value) override {
    if (auto p = ops().At(Index)) p->SetParameterValue(Value);
  }
  void SetParameterTypeAt(int Index, std::string_view Value) override {
    if (auto p = ops().At(Index)) p->SetParameterType(Value);
  }
  void SetParameterRealValueAt(int Index, double Value) override {
    if (auto p = ops().At(Index)) p->SetParameterRealValue(Value);
  }
  // Stores the object passed in and not a clone, so later changes through the caller's pointer
  // show in this record.
  void AddParameter(rt::ComPtr<IEDM_Parameter> Parameter) override { ops().Add(std::move(Parameter)); }
  void DeleteParameter(int Index) override { ops().Delete(Index); }
  void ClearParameters() override { this->d().fParameterList.clear(); }
  void CopyParametersTo(IEDM_ParameterizedRecord* Dest) override { ops().CopyTo(Dest); }
  // A missing parameter and one with an empty value both read as an empty string; IndexOfParameter
  // tells them apart.
  std::string GetParameterValue(std::string_view Name) override { return GetParameterValueAt(ops().IndexOf(Name)); }
  double GetParameterRealValue(std::string_view Name) override { return GetParameterRealValueAt(ops().IndexOf(Name)); }
  std::string GetParameterType(std::string_view Name) override { return GetParameterTypeAt(ops().IndexOf(Name)); }
  int IndexOfParameter(std::string_view Name) override { return ops().IndexOf(Name); }
  rt::ComPtr<IEDM_Parameter> GetParameterByGUID(std::string_view GUID) override { return ops().ByGUID(GUID); }
  rt::ComPtr<IEDM_Parameter> GetParameter(int Index) override { return ops().At(Index); }
  std::string GetParameterNameAt(int Index) override {
    auto p = ops().At(Index);
    return p ? p->GetParameterName() : std::string();
  }
  std::string GetParameterValueAt(int Index) override {
    auto p = ops().At(Index);
    return p ? p->GetParameterValue() : std::string();
  }
  double GetParameterRealValueAt(int Index) override {
    auto p = ops().At(Index);
    return p ? p->GetParameterRealValue() : NoRealValue();
  }
  // Unlike the name and the value, the type of a missing parameter is not empty but the default
  // type.
  std::string GetParameterTypeAt(int Index) override {
    auto p = ops().At(Index);
    return p ? p->GetParameterType() : std::string(DefaultParameterType);
  }
  int GetParameterCount() override { return static_cast<int>(this->d().fParameterList.size()); }
  void SetIsSystemParameterAt(int Index, bool Value) override {
    if (auto p = ops().At(Index)) p->SetIsSystemParameter(Value);
  }
  // False outside the list, which reads the same as an ordinary parameter that is not a system
  // one.
  bool GetIsSystemParameterAt(int Index) override {
    auto p = ops().At(Index);
    return p && p->GetIsSystemParameter();
  }

 private:
  // Made anew for each call; it costs no more than binding a reference, and no state lasts between
  // calls.
  TParameterListOps ops() { return TParameterListOps(this->d().fParameterList); }
};

class TEDM_Record : public EDM_RecordFields,
                    public TEDM_Object<TEDM_Record, IEDM_Record, TCopyShape::Record, TFieldLevels<EDM_RecordFields>,
                                       EDM_RecordFace<TEDM_Record, IEDM_Record>> {};

class TEDM_ShareableRecord : public EDM_RecordFields,
                             public EDM_ShareableRecordFields,
                             public TEDM_Object<TEDM_ShareableRecord, IEDM_ShareableRecord, TCopyShape::Record,
                                                TFieldLevels<EDM_RecordFields, EDM_ShareableRecordFields>,
                                                EDM_ShareableRecordFace<TEDM_ShareableRecord, IEDM_ShareableRecord>> {
 public:
  // EDM_AccessFlagsFace reaches this method through d(); it answers the plain flag, so nothing is
  // narrowed for this class.
  bool CanUpdate() const { return fCanUpdate; }
};

class TEDM_Parameter
    : public EDM_RecordFields,
      public EDM_ParameterFields,
      public TEDM_Object<TEDM_Parameter, IEDM_Parameter, TCopyShape::Record,
                         TFieldLevels<EDM_RecordFields, EDM_ParameterFields>, EDM_ParameterFace<TEDM_Parameter>> {};

// The face finds fParameterList through the class itself, so the parameter level has to be a base
// here as well as an entry in TFieldLevels.
class TEDM_ParameterizedRecord
    : public EDM_RecordFields,
      public EDM_ParameterizedRecordFields,
      public TEDM_Object<TEDM_ParameterizedRecord, IEDM_ParameterizedRecord, TCopyShape::Record,
                         TFieldLevels<EDM_RecordFields, EDM_ParameterizedRecordFields>,
                         EDM_ParameterizedRecordFace<TEDM_ParameterizedRecord, IEDM_ParameterizedRecord>> {};

}  // namespace quenor::vault
