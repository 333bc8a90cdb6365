#pragma once
// The candidate pages of the result form against a test database: the
// logged-on tester (an administrator) and a colleague, Rita (a recruiter),
// both linked to the "Java Team" project of Olga Owner (a manager); a
// "Python Team" project without them; and four candidates. The result list is stood in for by TestResultSelection:
// a real candidates collection loaded from the database, a selection mark and
// the row texts the pages set.

#include <QApplication>
#include <functional>
#include <map>
#include <string>

#include "com/CollectionItem.h"
#include "flow/testing/LoggedOnTest.h"
#include "manager/controls/LoginInfo.h"
#include "manager/results/ResultSelection.h"

class TestResultSelection : public CResultSelection {
 public:
  // Loads every candidate (newest first) and sets no mark.
  void Load() {
    candidates_.Reset();
    ASSERT_EQ(CreateInstance(CLSID_CandidatesObj, &candidates_), S_OK);
    ASSERT_EQ(candidates_->InitLastResume(0), S_OK);
    mark_ = -1;
    rowTexts_.clear();
  }
  // Puts the mark on the candidate with the id; false when it is not loaded.
  bool Select(LONG id) {
    LONG count = 0;
    candidates_->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      LONG candidateId = 0;
      ItemOf<ICandidate>(*candidates_.Get(), i)->get_Id(&candidateId);
      if (candidateId == id) {
        mark_ = i;
        return true;
      }
    }
    return false;
  }
  void ClearMark() { mark_ = -1; }
  std::string RowText(int column) const {
    auto found = rowTexts_.find(column);
    return found == rowTexts_.end() ? "<unset>" : found->second;
  }

  ComPtr<ICandidate> SelectedCandidate() override {
    return mark_ < 0 ? nullptr : ItemOf<ICandidate>(*candidates_.Get(), mark_);
  }
  ComPtr<ICandidates> ResultCollection() override { return candidates_; }
  void SetSelectedRowText(int column, const QString& text) override { rowTexts_[column] = text.toStdString(); }
  void RefreshMessages() override {
    ++refreshes_;
    if (onRefresh) onRefresh();
  }

  std::function<void()> onRefresh;
  int refreshes_ = 0;

 private:
  ComPtr<ICandidates> candidates_;
  LONG mark_ = -1;
  std::map<int, std::string> rowTexts_;
};

class CandidatePagesTest : public LoggedOnTest {
 protected:
  static constexpr LONG kFree = 101, kRitas = 102, kTesters = 103, kOtherProject = 104;
  static constexpr const char* kRitaLogin = "rita";
  static constexpr const char* kRitaPassword = "Rita's secret 2";

  void SetUp() override {
    LoggedOnTest::SetUp();
    const std::string tester = std::to_string(CurrentUserId());
    world_.Sql(
        "INSERT INTO app_user (login, password_hash, first_name, last_name, access_level) VALUES"
        " ('rita', crypt('Rita''s secret 2', gen_salt('bf', 4)), 'Rita', 'Recruiter', 2);"
        "INSERT INTO app_user (login, first_name, last_name, access_level) VALUES ('olga', 'Olga', 'Owner', 1);"
        "INSERT INTO project (id, name, owner_id) VALUES (1, 'Java Team', (SELECT id FROM app_user WHERE login = "
        "'olga')),"
        " (2, 'Python Team', NULL);"
        "INSERT INTO project_user (project_id, user_id) SELECT 1, id FROM app_user WHERE login <> 'olga';"
        "INSERT INTO candidate_status (id, status_name) VALUES (3, 'Submitted'), (4, 'Hired');"
        "INSERT INTO candidate (id, first_name, last_name, project_id, recruter, receive_date) VALUES"
        " (101, 'Ann', 'Free', 1, 0, localtimestamp - interval '1 day'),"
        " (102, 'Bea', 'Ritas', 1, (SELECT id FROM app_user WHERE login = 'rita'), localtimestamp - interval '2 days'),"
        " (103, 'Cid', 'Testers', 1, " +
        tester +
        ", localtimestamp - interval '3 days'),"
        " (104, 'Dan', 'Python', 2, 0, localtimestamp - interval '4 days')");
    ritaId_ = std::stol(world_.Scalar("SELECT id FROM app_user WHERE login = 'rita'"));
    testerId_ = CurrentUserId();
    LogOnAs(kLogin, kPassword);
    selection_.Load();
  }

  void LogOnAs(const char* login, const char* password) {
    std::string error;
    ASSERT_TRUE(gc_user.Init(Bstr(login), Bstr(password), error)) << error;
  }

  std::string Stored(LONG candidate, const char* column) {
    return world_.Scalar(std::string("SELECT ") + column + " FROM candidate WHERE id = " + std::to_string(candidate));
  }

  TestResultSelection selection_;
  LONG ritaId_ = 0;
  LONG testerId_ = 0;
};
