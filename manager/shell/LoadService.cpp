/*
 * Loads the shared collections one after the other and reports progress and result through
 * signals. Run sets COM up for the calling thread, calls LoadTables and turns a thrown TextError
 * or ComError into one text; Show sends the table names. The collection pointers are globals that
 * must be filled before Run starts.
 */
#include "manager/shell/LoadService.h"

#include "com/Com.h"
#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/SharedCollections.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

namespace {

// A collection used while still empty fails like a failed call.
template <class I>
I& Use(const ComPtr<I>& collection) {
  if (!collection) throw ComError(E_POINTER);
  return *collection.Get();
}

}  // namespace

void CLoadService::Run() {
  std::string error;
  // A failed CoInitialize must not be matched by CoUninitialize, so that call stands only in the
  // other branch.
  if (FAILED(CoInitialize())) {
    error = MessageText(Msg::PrefixNoCom, "LoadService()");
  } else {
    try {
      LoadTables();
    } catch (const TextError& failure) {
      error = failure.what();
    } catch (const ComError& failure) {
      error = failure.Description().empty() ? "LoadService tables error." : failure.Description();
    }
    CoUninitialize();
  }
  // An empty text means success, which is why a COM error without a description is given a fixed
  // one above.
  if (!error.empty()) {
    if (g_pLogFile) g_pLogFile->WriteError(error);
    emit TableText(QString::fromStdString(error));
  }
  emit Finished(error.empty(), QString::fromStdString(error));
}

void CLoadService::Show(int stringId) { emit TableText(QString::fromStdString(LoadResString(stringId))); }

void CLoadService::LoadTables() {
  // The first six tables are named before they load, the last five after.
  Show(str::kCandidateStatus);
  ThrowIfFailed(Use(g_pICandidateStatuss).Init());
  Show(str::kClientsTitle);
  ThrowIfFailed(Use(g_pIClients).Init());
  Show(str::kUsersTitle);
  ThrowIfFailed(Use(g_pIUsers).Init());
  Show(str::kProjectManagerTitle);
  // Unlike the other tables, the projects depend on the user and the access level given to the
  // constructor.
  ThrowIfFailed(Use(g_pIProjects).Init(userId_, accessLevel_, 4));
  Show(str::kStates);
  ThrowIfFailed(Use(g_pIStates).Init());
  Show(str::kFirstNames);
  ThrowIfFailed(Use(g_pIFirstNames).Init());
  ThrowIfFailed(Use(g_pICountrys).Init());
  // From here a name appears once its table is in: if the education levels fail, "Countries" is
  // the last name sent before the error text.
  Show(str::kCountries);
  ThrowIfFailed(Use(g_pIEducations).Init());
  Show(str::kEducationLevels);
  ThrowIfFailed(Use(g_pIEduSubjects).Init());
  Show(str::kEducationSubjects);
  ThrowIfFailed(Use(g_pIIndustrys).Init(0));
  Show(str::kIndustries);
  ThrowIfFailed(Use(g_pIMailPatterns).Init());
  Show(str::kMailTemplates);
}
