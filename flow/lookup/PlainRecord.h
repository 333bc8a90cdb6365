#pragma once
// Record and collection classes of the reference tables whose interfaces
// add little to the common shapes:
//   PlainRecord<I, kErrorInfo>   nothing (kErrorInfo: whether the class
//                                answers ISupportErrorInfo for I; a few
//                                records answer none)
//   SubIdRecord<I, kErrorInfo>   SubId, the id of the entry the record
//                                belongs to
//   IndustryLineRecord<I>        SubId and the entry's IndustryId
//   PlainCollection<I>           a collection with nothing of its own

#include <type_traits>

#include "common/CollectionBase.h"
#include "common/RecordBase.h"
#include "flow/LookupInterfaces.h"

struct NoErrorInfo {};

template <class I, bool kErrorInfo>
using ErrorInfoBase = std::conditional_t<kErrorInfo, SupportErrorInfoFor<I>, NoErrorInfo>;

template <class I, bool kErrorInfo>
using RecordInterfaceList = std::conditional_t<kErrorInfo, InterfaceList<I, ISupportErrorInfo>, InterfaceList<I>>;

template <class Interface, bool kErrorInfo = true>
class PlainRecord : public ComObjectRoot, public RecordBase<Interface>, public ErrorInfoBase<Interface, kErrorInfo> {
 public:
  using Interfaces = RecordInterfaceList<Interface, kErrorInfo>;
  using RecordInterface = Interface;
};

template <class Interface>
class PlainCollection : public ComObjectRoot, public CollectionBase<Interface>, public SupportErrorInfoFor<Interface> {
 public:
  using Interfaces = InterfaceList<Interface, ISupportErrorInfo>;
};

template <class Interface, bool kErrorInfo = true>
class SubIdRecord : public PlainRecord<Interface, kErrorInfo> {
 public:
  KV_IMPLEMENT_PROPERTY(LONG, SubId, subId_)

 private:
  LONG subId_ = 0;
};

template <class Interface>
class IndustryLineRecord : public SubIdRecord<Interface> {
 public:
  KV_IMPLEMENT_PROPERTY(LONG, IndustryId, industryId_)

 private:
  LONG industryId_ = 0;
};
