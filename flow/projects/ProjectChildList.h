#pragma once
// ProjectChildList<Derived, IList, IRecord>: the child lists of a project
// (mailboxes, user links, industry links). Saved by themselves through their
// Update(project), or with the project, on its connection and in its
// transaction (IProjectChildSave). Either way they are saved only under a
// stored project (id above 0).
//
// Derived provides, besides what ProjectCollection asks for, kUpdateMethod (the
// method named in failure texts), kParentName (Update's parameter) and
//   void SaveRecord(DbMethod& db, IRecord& record, LONG project, ChangeSink& changes);

#include "flow/projects/ProjectChildSave.h"
#include "flow/projects/ProjectCollection.h"

template <class Derived, class ListInterface, class RecordInterface>
class ProjectChildList : public ProjectCollection<Derived, ListInterface, RecordInterface, IProjectChildSave> {
 public:
  using ListInterfaceType = ListInterface;

  void SaveWith(IBase* base, LONG project, ChangeSink& changes) override {
    DbMethod db(base);
    SaveFlagged(db, project, changes);
  }

 protected:
  // The procedures and parameter names of a link list's save.
  struct LinkProcedures {
    const char* save;    // insert or update, output "idret"
    const char* remove;  // delete by "id"
    const char* linked;  // the linked record's id
    const char* parent;  // the project's id
  };

  // Saves the flagged records under `project`, changing them at once.
  [[nodiscard]] HRESULT UpdateFor(LONG project, std::source_location where = std::source_location::current()) {
    return RunFlowMethod(Derived::kProgId, Derived::kUpdateMethod, [&] {
      CheckProject(project);
      if (this->Size() == 0) return;
      DbMethod db(Derived::kSourceFile, static_cast<int>(where.line()));
      ChangeSink changes(ChangeSink::Mode::Immediate);
      SaveFlagged(db, project, changes);
    });
  }

  // The first record not marked Del whose key (`getKey`) is `key`: *found 1
  // and *item its present position; else -1 and -1. A record whose key or
  // Del cannot be read fails the search as `method`.
  [[nodiscard]] HRESULT FindLive(const char* method, LONG key, HRESULT (RecordInterface::*getKey)(LONG*), LONG* item,
                                 SHORT* found) {
    if (!item || !found) return E_POINTER;
    *item = -1;
    *found = -1;
    return RunFlowMethod(Derived::kProgId, method, [&] {
      for (LONG i = 0; i < this->Size(); ++i) {
        auto record = this->template RecordAt<RecordInterface>(i);
        if (!record || PropertyOf(*record.Get(), getKey) != key || PropertyOf(*record.Get(), &IRecordShape::get_Del))
          continue;
        *item = i;
        *found = 1;
        break;
      }
    });
  }

  // Saves one link: a deleted one is deleted by its id and keeps its flags; a
  // new or changed one takes the id it was stored under and is clean.
  void SaveLink(DbMethod& db, RecordInterface& link, LONG linkedId, LONG project, const LinkProcedures& procedures,
                ChangeSink& changes) {
    ComPtr<RecordInterface> held(&link);
    this->SaveById(
        db, link, procedures.save, procedures.remove,
        [&](ParameterList& in) { in.Long(procedures.linked, linkedId).Long(procedures.parent, project); },
        [&](LONG saved) { changes.Apply([held, saved] { MarkSaved(*held.Get(), saved); }); });
  }

 private:
  static void CheckProject(LONG project) {
    if (project <= 0)
      throw TextError(MessageText(Msg::ParameterOutOfRange, Derived::kParentName, Derived::kUpdateMethod));
  }

  void SaveFlagged(DbMethod& db, LONG project, ChangeSink& changes) {
    CheckProject(project);
    for (LONG i = 0; i < this->Size(); ++i) {
      auto record = this->RecordOrRaise(i, Derived::kUpdateMethod);
      if (this->NeedsSave(*record.Get())) static_cast<Derived&>(*this).SaveRecord(db, *record.Get(), project, changes);
    }
  }
};
