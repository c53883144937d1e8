#pragma once
// String lists carried through interfaces. Every method returns a result code: S_OK, or E_UNEXPECTED
// when it failed inside (an index out of range); nothing is raised to the caller.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/host/DispatchObject.h"

namespace win {
class TStrings;
}

namespace rt {

class IStrings : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{716E3802-236E-4ED8-B1B8-BD07D86EBB25}");
  virtual HRESULT GetCount(int& count) = 0;
  // The item is cleared first.
  virtual HRESULT GetItem(int index, std::string& item) = 0;
  // -1 when absent (the list's own comparison).
  virtual HRESULT IndexOf(std::string_view s, int& index) = 0;
  virtual HRESULT Add(std::string_view s, int& index) = 0;
};

class IWideStrings : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{CB59F8CD-9D45-423C-BFF9-ECF219A33423}");
  virtual HRESULT GetCount(int& count) = 0;
  virtual HRESULT GetItem(int index, std::string& item) = 0;
  virtual HRESULT Add(std::string_view s) = 0;
  // Case-sensitive.
  virtual HRESULT Contains(std::string_view s, bool& contains) = 0;
  // Removes the first equal string; its former index, -1 when absent.
  virtual HRESULT Remove(std::string_view s, int& index) = 0;
  virtual HRESULT Clear() = 0;
};

// IStrings over a class-library string list: a given list is borrowed, without one the adapter makes
// and owns an empty TStringList.
class TStringsAdapter : public TDispatchObject<IStrings> {
 public:
  explicit TStringsAdapter(win::TStrings* strings = nullptr);
  ~TStringsAdapter() override;
  HRESULT GetCount(int& count) override;
  HRESULT GetItem(int index, std::string& item) override;
  HRESULT IndexOf(std::string_view s, int& index) override;
  HRESULT Add(std::string_view s, int& index) override;

 private:
  std::unique_ptr<win::TStrings> FOwnedStrings;
  win::TStrings* FStrings;
};

class TWideStringsAdapter : public TInterfacedObject<IWideStrings> {
 public:
  HRESULT GetCount(int& count) override;
  HRESULT GetItem(int index, std::string& item) override;
  HRESULT Add(std::string_view s) override;
  HRESULT Contains(std::string_view s, bool& contains) override;
  HRESULT Remove(std::string_view s, int& index) override;
  HRESULT Clear() override;

 private:
  std::vector<std::string> FList;
};

}  // namespace rt
