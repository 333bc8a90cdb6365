#pragma once
// CSqlServers (SqlServersObj): the database servers a user can choose.

#include "common/CollectionBase.h"
#include "dmo/TQdmo.h"

class CSqlServers : public ComObjectRoot, public CollectionBase<ISqlServers>, public SupportErrorInfoFor<ISqlServers> {
 public:
  using Interfaces = InterfaceList<ISqlServers, ISupportErrorInfo>;
  static constexpr const char* kProgId = "TQdmo.SqlServers.1";

  // Replaces the list with the servers of CKnownServers::FromEnvironment().
  HRESULT Init() override;
  HRESULT Test(int* value) override;
};
