/*
 * Shows the shared client records as icons and edits them in place. Each row is given the client's
 * position in the collection, and the edit and remove methods find the record again by that
 * number. A change follows one path: check the right, ask the user, set the values and a New, Edit
 * or Del mark, call UpdateItem, then bring the row and the panel up to date. The row changes only
 * after UpdateItem has succeeded, so the list does not run ahead of the collection.
 */
#include "manager/lookup/FormClients.h"

#include <QIcon>
#include <QListWidget>
#include <algorithm>

#include "com/CollectionItem.h"
#include "com/OleDate.h"
#include "common/LogFile.h"
#include "manager/controls/ClientFormats.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/ControlLooks.h"
#include "manager/controls/RecordPageCommands.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/SharedCollections.h"
#include "manager/controls/StaleRecord.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/lookup/ClientInfoPanel.h"
#include "manager/lookup/DlgClient.h"
#include "manager/lookup/LookupRules.h"
#include "manager/projects/ProjectChangeFlags.h"
#include "ui/LinkButton.h"

namespace {

constexpr int kPanelHeight = 60;
constexpr const char* kClientIcon = ":/icons/building-2.svg";

QString Text(int stringId) { return QString::fromStdString(LoadResString(stringId)); }

IconListPageLook Look() {
  return {.newText = Text(str::kCreateClient),
          .newLinkName = "newClientLink",
          .newIcon = ":/icons/file-plus.svg",
          .newNote = Text(str::kCreateClientNote),
          .editText = Text(str::kEditClient),
          .editLinkName = "editClientLink",
          .editIcon = kClientIcon,
          .editNote = Text(str::kEditClientNote),
          .caption = Text(str::kClientList),
          .listName = "clientList",
          .grid = QSize(140, 72),
          .editMenuText = CRecordPageCommands::kEditText,
          .refreshName = "CFormClients::OnRefresh()"};
}

// Name, additional information and the date of the change: now.
void PutClient(IClient& client, const std::string& name, const std::string& additional) {
  ThrowIfFailed(client.put_Name(Bstr(name)));
  ThrowIfFailed(client.put_Additional(Bstr(additional)));
  ThrowIfFailed(client.put_DateRecord(DateNow()));
}

}  // namespace

CFormClients::CFormClients(QWidget* parent) : CIconListPage(Look(), parent), panel_(new CClientInfoPanel) {
  setObjectName("FormClients");
  panel_->setObjectName("clientPanel");
  LayOutColumn(panel_, kPanelHeight);
}

bool CFormClients::ShowsRecords() const { return g_pIClients && IsCommandPermitted(cmd::kClients); }

void CFormClients::LoadRecords() {
  ThrowIfFailed(g_pIClients->Init());
  const LONG count = ValueOf(*g_pIClients.Get(), &IClients::get_Count);
  for (LONG i = 0; i < count; ++i) {
    ComPtr<IClient> client = ItemOf<IClient>(*g_pIClients.Get(), i);
    AppendRow(QIcon(kClientIcon), TextOf(*client.Get(), &IClient::get_Name),
              ValueOf(*client.Get(), &IClient::get_Item));
  }
  // Reached only when every client was read; a load that throws leaves the flag as it was.
  g_bClientsChanged = false;
}

void CFormClients::SetFields() {
  // Both strings start empty and live outside the guarded part, so the panel is blanked when
  // nothing is selected or the record cannot be read, instead of still showing the previous
  // client.
  std::string name;
  std::string date;
  RunReported("CFormClients::SetFields()", [&] {
    if (const std::optional<LONG> index = SelectedIndex(); index && g_pIClients) {
      ComPtr<IClient> client = ItemOf<IClient>(*g_pIClients.Get(), *index);
      name = TextOf(*client.Get(), &IClient::get_Name);
      date = FormatLongDateTime(ValueOf(*client.Get(), &IClient::get_DateRecord));
    }
  });
  panel_->SetFields(name, date);
}

void CFormClients::OnAdd() {
  if (!g_pIClients || !CLookupRules::IsPermitted(this, cmd::kClients)) return;
  CDlgClient dialog(QStringLiteral("Client : Add"), this);
  if (dialog.exec() != QDialog::Accepted) return;
  std::string name;
  std::string additional;
  dialog.GetValues(name, additional);
  RunReported("CFormClients::OnAdd()", [&] {
    ComPtr<IClient> client;
    if (FAILED(CreateInstance(CLSID_ClientObj, &client))) {
      if (g_pLogFile)
        g_pLogFile->WriteError(
            "Error in void CFormClients::OnAdd() for m_pIClient.CreateInstance(__uuidof(ClientObj))");
      return;
    }
    // The count before Add is the position the new client gets: with 4 clients at 0 to 3, index is
    // 4. UpdateItem and the new row both use it, so it has to be read before Add.
    const LONG index = ValueOf(*g_pIClients.Get(), &IClients::get_Count);
    PutClient(*client.Get(), name, additional);
    ThrowIfFailed(client->put_New(1));
    ThrowIfFailed(g_pIClients->Add(client.Get()));
    ThrowIfFailed(g_pIClients->UpdateItem(index));
    List()->setCurrentItem(AppendRow(QIcon(kClientIcon), name, index));
    SetFields();
    EnableEditLink();
  });
}

void CFormClients::OnEdit() {
  const std::optional<LONG> index = SelectedIndex();
  if (!index || !g_pIClients || !CLookupRules::IsPermitted(this, cmd::kClients)) return;
  ComPtr<IClient> client;
  std::string name;
  std::string additional;
  // The record is read before the dialog opens and has its own catch. A record that cannot be read
  // ends the edit here, so the dialog never offers blank values that OK would then write over the
  // real ones.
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
    if (QListWidgetItem* item = List()->currentItem()) {
      item->setText(QString::fromStdString(name));
      List()->setCurrentItem(item);
    }
    SetFields();
  } catch (const ComError& error) {
    // CStaleRecord sees a COM error first and is given the page's refresh to call; only an error
    // it does not take is reported here.
    if (!CStaleRecord::Handle(this, error, [this] { OnRefresh(); })) ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CFormClients::OnEdit()");
  }
}

void CFormClients::OnDel() {
  const std::optional<LONG> index = SelectedIndex();
  if (!index || !g_pIClients || !CLookupRules::IsPermitted(this, cmd::kClients)) return;
  RunReported("CFormClients::OnDel()", [&] {
    ComPtr<IClient> client = ItemOf<IClient>(*g_pIClients.Get(), *index);
    const std::string question = CLookupRules::ClientRemoveQuestion(TextOf(*client.Get(), &IClient::get_Name));
    if (ConfirmRemove(this, question) == IDYES) {
      ThrowIfFailed(client->put_Del(1));
      ThrowIfFailed(g_pIClients->UpdateItem(*index));
      QListWidget& list = *List();
      const int row = list.currentRow();
      // takeItem removes the item from the widget and hands its ownership to the caller, hence the
      // delete.
      delete list.takeItem(row);
      // Selects the row that moved up, or the new last row if the last one went. Of 5 rows,
      // removing row 4 leaves 4 and gives min(4, 3) = 3; removing row 1 selects row 1 again.
      if (list.count() > 0) list.setCurrentRow(std::min(row, list.count() - 1));
      SetFields();
    }
  });
  // Stands outside the guarded part so that the link is also brought up to date after a failure.
  EnableEditLink();
}
