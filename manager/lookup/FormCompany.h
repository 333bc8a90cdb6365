#pragma once
// CFormCompany: the pages Companies (12), Titles (15) and Master Skills (16),
// one form for the three. The industries on the left, the records of the
// selected industry in the middle, the synonyms of the selected record on
// the right; Add, Edit and Remove act on the list with the keyboard focus
// and store each change at once. The form has no mode of its own: every
// operation works on the table of the current page (g_nCurrentPage).
//
// On the master skills page the middle list also holds the skill groups,
// shown as "<name> - [SKILLS GROUP]" and filtered by the show mode; a
// group's members are chosen in CDlgMasterSkill and stored with the group
// in one transaction.

#include <array>
#include <memory>
#include <string>

#include "com/ComPtr.h"
#include "common/RecordShape.h"
#include "flow/NLFlow.h"
#include "manager/controls/PageView.h"
#include "manager/lookup/IndustryTable.h"
#include "manager/lookup/LookupMenu.h"

class CRecordListCtrl;
class QMenu;

class CFormCompany : public CPageView {
  Q_OBJECT

 public:
  // Commands of the master skills menu.
  static constexpr int kAddGroup = 32867;
  static constexpr int kShowSkills = 32868;
  static constexpr int kShowGroups = 32869;
  static constexpr int kShowAll = 32870;
  // Which rows the master skills list shows.
  enum ShowMode { kGroupsOnly = 0, kSkillsOnly = 1, kShowEverything = 2 };
  // What an add, edit or remove works on.
  enum Kind { kGroup = 0, kItem = 1, kSynonym = 2 };

  explicit CFormCompany(QWidget* parent = nullptr);
  // Keeps the show mode for the next run.
  ~CFormCompany() override;

  // Reloads the industries, then the records of the first one.
  void OnRefresh() override;
  // Add, Edit, Remove, Refresh and the master skills commands.
  CommandState StateOf(int command) const override;
  bool OnCommand(int command) override;

  // The records of the selected industry, in the current page's table.
  void OnClickListIndustry();
  // The synonyms of the selected record.
  void FillSynonym();
  void OnAdd(CRecordListCtrl& list, int kind);
  void OnEdit(CRecordListCtrl& list, int kind);
  void OnDel(CRecordListCtrl& list, int kind);

  int GetShowMode() const { return showMode_; }
  CRecordListCtrl* IndustryList() const { return industries_; }
  CRecordListCtrl* ItemList() const { return items_; }
  CRecordListCtrl* SynonymList() const { return synonyms_; }
  QMenu* ItemMenu() const { return itemMenu_; }
  QMenu* SkillMenu() const { return skillMenu_; }
  QMenu* SynonymMenu() const { return synonymMenu_; }

 private:
  QMenu* MakeMenu(const LookupMenuItems& items);
  void ShowMenu(CRecordListCtrl& list, QMenu& menu, const QPoint& position);
  void UpdateMenu(QMenu& menu, CRecordListCtrl& list);
  void ConnectLists();

  // The table of the current page; null on any other page.
  CIndustryTable* CurrentTable() const;
  bool IsSkillsPage() const;
  // Only administrators reach these pages: the rights of the page command.
  bool IsAllowed() const;
  // The list with the keyboard focus when it is the items or synonyms list.
  CRecordListCtrl* FocusedList() const;
  // The industry of the selected row; null when none.
  ComPtr<IIndustry> GetSelIndustry();
  // The selected industry's id, when it is one records may be added to;
  // "You should specify Industry" for an industry without id.
  bool SelectedIndustryId(LONG& id);
  // Whether the record at the position is a skill group.
  bool IsGroup(LONG position) const;
  bool IsGroupRow(int row) const;
  // Whether Add can run on the list: a record needs an industry row, a
  // synonym a record that is no skill group.
  bool CanAdd(const CRecordListCtrl& list) const;
  // The text of a row: a group's name with its mark.
  static std::string RowText(const std::string& name, bool group);
  void Init();
  void FillItems(CIndustryTable& table, IIndustry& industry);
  void AddItem(CIndustryTable& table, LONG industry);
  void AddSynonym(CIndustryTable& table);
  void EditItem(CIndustryTable& table, LONG d);
  void EditSynonym(CIndustryTable& table, LONG d);
  void DelItem(CIndustryTable& table, LONG d);
  void DelSynonym(CIndustryTable& table, LONG d);
  void AddGroup(LONG industry);
  void EditGroup(LONG d);
  // Stores the group at the position with the dialog's members; on a
  // failure nothing of it is stored and the items are read again.
  bool SaveGroup(LONG position, ICurrentSkills& members);
  IMasterSkills& MasterSkills() const;
  // After a stored change: the table's change flag, then the client's parser tables.
  void AfterStore(CIndustryTable& table);
  std::string AskName(const std::string& caption, const std::string& initial);
  template <class Body>
  void Guarded(const char* operation, Body&& body);

  std::array<std::unique_ptr<CIndustryTable>, 3> tables_;  // companies, titles, master skills
  CRecordListCtrl* synonyms_;
  CRecordListCtrl* industries_;
  CRecordListCtrl* items_;
  QMenu* itemMenu_ = nullptr;
  QMenu* skillMenu_ = nullptr;
  QMenu* synonymMenu_ = nullptr;
  bool listsReady_ = false;
  int showMode_ = kShowEverything;
};
