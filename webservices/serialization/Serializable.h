#pragma once
// The base of every object that travels to or from a web service: it writes its fields into a
// serializer and reads them back, one typed call per field, in declaration order.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "webservices/serialization/SerializableClass.h"

namespace ws {

class TSerializer;

class TSerializable {
 public:
  static constexpr std::string_view ClassName = "TSerializable";
  using TSerializableNotifyEvent = std::function<void(TSerializable& Sender)>;

  TSerializable() = default;
  TSerializable(const TSerializable&) = delete;
  TSerializable& operator=(const TSerializable&) = delete;
  // Members are gone when OnDestroy fires: only the object's identity is left to the handler.
  virtual ~TSerializable();

  virtual TSerializableClass ClassType() const;
  // A descendant calls the inherited operation first, then one typed write (read) per field.
  virtual void Serialize(TSerializer& Serializer) const;
  virtual void DeSerialize(TSerializer& Serializer);
  // "XML" followed by the class name.
  virtual std::string TagName() const;

  // The name (up to its first blank) and the text of each simple field, in write order.
  std::vector<std::string> GetNames() const;
  std::vector<std::string> GetData() const;
  // Reads the simple fields back from texts in the order GetData gave them.
  void SetData(const std::vector<std::string>& Data);

  TSerializableNotifyEvent OnDestroy;
};

// Gives Self its class reference: `class TFoo : public Serializable<TFoo> { static constexpr
// std::string_view ClassName = "TFoo"; ... }`, or Serializable<TBar, TFoo> to descend from TFoo.
template <class Self, class Base = TSerializable>
class Serializable : public Base {
 public:
  using inherited = Base;
  using Base::Base;
  TSerializableClass ClassType() const override { return ClassOf<Self>(); }
};

// A list of serialisable objects. The list owns what it creates or is given as a unique_ptr and frees
// it when cleared; an item added by reference stays its owner's.
class TSerializableList : public Serializable<TSerializableList> {
 public:
  static constexpr std::string_view ClassName = "TSerializableList";

  TSerializableList() = default;
  explicit TSerializableList(TSerializableClass aMemberClass) : MemberClass(aMemberClass) {}
  ~TSerializableList() override;

  // The class of the items that reading creates.
  TSerializableClass MemberClass = ClassOf<TSerializable>();
  // Kept for descendants; not read here.
  std::string MemberTypeName = "TSerializableClass";

  virtual void Clear();
  // A new item of MemberClass, appended; nullptr without a member class.
  virtual TSerializable* AddNewItem();
  // Removes the entry at Index; an item the list owned is handed back.
  virtual std::unique_ptr<TSerializable> Delete(int Index);
  // Empties the list, handing back the items it owned in order (in one step, so that taking a long
  // reply's items costs the same per item at any length).
  std::vector<std::unique_ptr<TSerializable>> TakeAll();
  virtual void SerializeItem(std::string_view Name, int Index, TSerializer& Serializer) const;
  virtual void DeSerializeItem(std::string_view Name, int Index, TSerializer& Serializer);

  int Add(std::unique_ptr<TSerializable> Item);
  int Add(TSerializable& Item);
  // Removes the first entry holding Item (an owned Item is freed); its former index, or -1.
  int Remove(const TSerializable& Item);
  void Insert(int Index, std::unique_ptr<TSerializable> Item);
  void Insert(int Index, TSerializable& Item);

  TSerializable& Items(int Index) const;
  int Count() const { return static_cast<int>(fItems.size()); }

 private:
  struct Entry {
    TSerializable* Item;
    std::unique_ptr<TSerializable> Owned;
  };
  void CheckIndex(int Index, int Limit) const;

  std::vector<Entry> fItems;
};

// The class library's list index error: "List index out of bounds (%d)".
[[noreturn]] void RaiseListIndexError(int Index);

}  // namespace ws
