#include "manager/lookup/FormClients.h"

#include <QIcon>
#include <QListWidget>

#include "com/CollectionItem.h"
#include "com/OleDate.h"
#include "common/LogFile.h"
#include "manager/controls/ClientFormats.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/ControlLooks.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/SharedCollections.h"
#include "manager/controls/StaleRecord.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/lookup/ClientInfoPanel.h"
#include "manager/lookup/DlgClient.h"
#include "manager/lookup/LookupRules.h"
#include "manager/lookup/RecordPageCommands.h"
#include "manager/projects/ProjectChangeFlags.h"
#include "manager/shell/CommandIds.h"
#include "manager/shell/CommandRights.h"
#include "ui/LinkButton.h"

namespace {

constexpr int kPanelHeight = 60;

QString Text(int stringId) { return QString::fromStdString(LoadResString(stringId)); }

CLinkButton* MakeLink(int stringId, const char* name, const char* icon) {
  auto* link = new CLinkButton(Text(stringId));
  link->setObjectName(name);
  link->setIcon(QIcon(icon));
  link->Setup();
  return link;
}

// Name, additional information and the date of the change: now.
void PutClient(IClient& client, const std::string& name, const std::string& additional) {
  ThrowIfFailed(client.put_Name(Bstr(name)));
  ThrowIfFailed(client.put_Additional(Bstr(additional)));
  ThrowIfFailed(client.put_DateRecord(DateNow()));
}

}  // namespace

CFormClients::CFormClients(QWidget* parent) : CPageView(parent) {
  setObjectName("FormClients");
  BuildControls();
}

void CFormClients::BuildControls() {
  newLink_ = MakeLink(str::kCreateClient, "newClientLink", ":/icons/file-plus.svg");
  editLink_ = MakeLink(str::kEditClient, "editClientLink", ":/icons/building-2.svg");
  connect(newLink_, &QPushButton::clicked, this, &CFormClients::OnAdd);
  connect(editLink_, &QPushButton::clicked, this, &CFormClients::OnEdit);

  list_ = new QListWidget;
  list_->setObjectName("clientList");
  ApplyIconListLook(*list_, QSize(140, 72));
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OnEdit(); });
  connect(list_, &QListWidget::currentRowChanged, this, [this] { SetFields(); });
  connect(list_, &QWidget::customContextMenuRequested, this, &CFormClients::ShowContextMenu);
  WatchList(*list_);

  panel_ = new CClientInfoPanel;
  panel_->setObjectName("clientPanel");
  panel_->setFixedHeight(kPanelHeight);

  menu_ = CRecordPageCommands::MakeMenu(this, [this](int command) { OnCommand(command); });

  LayOutIconListPage(*this, {newLink_, Text(str::kCreateClientNote), editLink_, Text(str::kEditClientNote),
                             Text(str::kClientList), list_, panel_});
}

// Add is always there; Edit and Remove need a client picked.
CommandState CFormClients::StateOf(int command) const {
  return CRecordPageCommands::State(command, true, HasSelection(*list_));
}

bool CFormClients::OnCommand(int command) {
  return CRecordPageCommands::Route(
      command, {[this] { OnAdd(); }, [this] { OnEdit(); }, [this] { OnDel(); }, [this] { OnRefresh(); }});
}

void CFormClients::OnRefresh() {
  list_->clear();
  // Barred levels are shown nothing.
  if (!g_pIClients || !IsCommandPermitted(cmd::kClients)) return;
  try {
    ThrowIfFailed(g_pIClients->Init());
    const LONG count = ValueOf(*g_pIClients.Get(), &IClients::get_Count);
    for (LONG i = 0; i < count; ++i) {
      ComPtr<IClient> client = ItemOf<IClient>(*g_pIClients.Get(), i);
      InsertItem(TextOf(*client.Get(), &IClient::get_Name), ValueOf(*client.Get(), &IClient::get_Item));
    }
    g_bClientsChanged = false;
    if (list_->count() > 0) list_->setCurrentRow(0);
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CFormClients::OnRefresh()");
  }
  SetFields();
  EnableEditLink();
}

QListWidgetItem* CFormClients::InsertItem(const std::string& name, LONG index) {
  auto* item = new QListWidgetItem(QIcon(":/icons/building-2.svg"), QString::fromStdString(name), list_);
  item->setData(Qt::UserRole, int{index});
  return item;
}

std::optional<LONG> CFormClients::SelectedIndex() const {
  QListWidgetItem* item = list_->currentItem();
  if (!item || !item->isSelected()) return std::nullopt;
  const int index = item->data(Qt::UserRole).toInt();
  if (index < 0) return std::nullopt;
  return LONG{index};
}

void CFormClients::EnableEditLink() { editLink_->setEnabled(list_->count() > 0); }

void CFormClients::SetFields() {
  std::string name;
  std::string date;
  try {
    if (const std::optional<LONG> index = SelectedIndex(); index && g_pIClients) {
      ComPtr<IClient> client = ItemOf<IClient>(*g_pIClients.Get(), *index);
      name = TextOf(*client.Get(), &IClient::get_Name);
      date = FormatLongDateTime(ValueOf(*client.Get(), &IClient::get_DateRecord));
    }
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CFormClients::SetFields()");
  }
  panel_->SetFields(name, date);
}

void CFormClients::OnAdd() {
  if (!g_pIClients || !CLookupRules::IsPermitted(this, cmd::kClients)) return;
  CDlgClient dialog(QStringLiteral("Client : Add"), this);
  if (dialog.exec() != QDialog::Accepted) return;
  std::string name;
  std::string additional;
  dialog.GetValues(name, additional);
  try {
    ComPtr<IClient> client;
    if (FAILED(CreateInstance(CLSID_ClientObj, &client))) {
      if (g_pLogFile)
        g_pLogFile->WriteError(
            "Error in void CFormClients::OnAdd() for m_pIClient.CreateInstance(__uuidof(ClientObj))");
      return;
    }
    const LONG index = ValueOf(*g_pIClients.Get(), &IClients::get_Count);
    PutClient(*client.Get(), name, additional);
    ThrowIfFailed(client->put_New(1));
    ThrowIfFailed(g_pIClients->Add(client.Get()));
    ThrowIfFailed(g_pIClients->UpdateItem(index));
    list_->setCurrentItem(InsertItem(name, index));
    SetFields();
    EnableEditLink();
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CFormClients::OnAdd()");
  }
}

void CFormClients::OnEdit() {
  const std::optional<LONG> index = SelectedIndex();
  if (!index || !g_pIClients || !CLookupRules::IsPermitted(this, cmd::kClients)) return;
  ComPtr<IClient> client;
  std::string name;
  std::string additional;
  try {
    client = ItemOf<IClient>(*g_pIClients.Get(), *index);
    name = TextOf(*client.Get(), &IClient::get_Name);
    additional = TextOf(*client.Get(), &IClient::get_Additional);
  } catch (...) {
    ReportUnexpectedError("CFormClients::OnEdit(0)");
    return;
  }
  CDlgClient dialog(QStringLiteral("Client : Edit"), this);
  dialog.SetValues(name, additional);
  if (dialog.exec() != QDialog::Accepted) return;
  dialog.GetValues(name, additional);
  try {
    PutClient(*client.Get(), name, additional);
    ThrowIfFailed(client->put_Edit(1));
    ThrowIfFailed(g_pIClients->UpdateItem(*index));
    if (QListWidgetItem* item = list_->currentItem()) {
      item->setText(QString::fromStdString(name));
      list_->setCurrentItem(item);
    }
    SetFields();
  } catch (const ComError& error) {
    if (!CStaleRecord::Handle(this, error, [this] { OnRefresh(); })) ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CFormClients::OnEdit()");
  }
}

void CFormClients::OnDel() {
  const std::optional<LONG> index = SelectedIndex();
  if (!index || !g_pIClients || !CLookupRules::IsPermitted(this, cmd::kClients)) return;
  try {
    ComPtr<IClient> client = ItemOf<IClient>(*g_pIClients.Get(), *index);
    const std::string question = CLookupRules::ClientRemoveQuestion(TextOf(*client.Get(), &IClient::get_Name));
    if (ConfirmRemove(this, question) == IDYES) {
      ThrowIfFailed(client->put_Del(1));
      ThrowIfFailed(g_pIClients->UpdateItem(*index));
      const int row = list_->currentRow();
      delete list_->takeItem(row);
      if (list_->count() > 0) list_->setCurrentRow(std::min(row, list_->count() - 1));
      SetFields();
    }
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CFormClients::OnDel()");
  }
  EnableEditLink();
}

void CFormClients::ShowContextMenu(const QPoint& position) { CRecordPageCommands::Popup(*menu_, *list_, position); }
