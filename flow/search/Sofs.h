#pragma once
// CSofs (SofsObj): the saved searches of a project.

#include "common/CollectionBase.h"
#include "flow/FillBase.h"
#include "flow/SearchInterfaces.h"
#include "flow/Type.h"

class DbMethod;

class CSofs : public ComObjectRoot, public CollectionBase<ISofs>, public SupportErrorInfoFor<ISofs> {
 public:
  using Interfaces = InterfaceList<ISofs, ISupportErrorInfo>;
  static constexpr const char* kProgId = "NLFlow.Sofs.1";

  HRESULT Init(LONG lProject) override;
  HRESULT Update(LONG lProjectId) override;
  HRESULT InitLast(LONG lProjectId) override;

 private:
  [[nodiscard]] HRESULT Load(const char* method, const char* procedure, LONG project);
  void AddRow(ado::IRecordset* row, LONG position);
  // Saves one search with its three lists in one transaction.
  void Save(DbMethod& db, ISof& search);
  void AddSaveParameters(IDbases* in, ISof& search);

  IType type_;
  CFillBase fill_;
};
