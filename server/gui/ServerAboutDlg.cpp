#include "server/gui/ServerAboutDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "manager/shell/AboutDlg.h"
#include "manager/shell/ComponentVersions.h"

namespace {
QString ToQt(const std::string& text) { return QString::fromStdString(text); }
// The server's own version text; the list dates it by the program's file.
constexpr const char* kServerVersion = "Version 3.2. Last build on 09/05/10";
}  // namespace

CServerAboutDlg::CServerAboutDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("ServerAboutDlg");
  setWindowTitle("About Hirobe");

  auto* product = new QLabel("Hirobe Server Version 3.2");
  QFont bold = product->font();
  bold.setBold(true);
  product->setFont(bold);

  auto* link = new QLabel(QString("<a href=\"%1\">%1</a>").arg(QString(kHomePageAddress).toHtmlEscaped()));
  link->setObjectName("homePage");
  link->setOpenExternalLinks(true);

  auto* modules = new QTreeWidget;
  modules->setObjectName("modules");
  modules->setRootIsDecorated(false);
  modules->setColumnCount(2);
  modules->setHeaderLabels({"File", "Version"});
  for (const auto& [file, version] : ModuleRows(CComponentVersions(kServerVersion)))
    modules->addTopLevelItem(new QTreeWidgetItem(QStringList{ToQt(file), ToQt(version)}));
  // Whole names and version texts, however long this font makes them.
  modules->resizeColumnToContents(0);
  modules->resizeColumnToContents(1);
  modules->setColumnWidth(0, modules->columnWidth(0) + 16);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(product);
  layout->addWidget(link);
  layout->addWidget(new QLabel("Modules information"));
  layout->addWidget(modules, 1);
  layout->addWidget(buttons);
  resize(std::max(420, modules->columnWidth(0) + modules->columnWidth(1) + 48), 320);
}

std::vector<std::pair<std::string, std::string>> CServerAboutDlg::ModuleRows(const CComponentVersions& versions) {
  return {{versions.GetClientName(), versions.GetClientVersion()},
          {versions.GetParsingName(), versions.GetParsingVersion()},
          {versions.GetMailName(), versions.GetMailVersion()},
          {versions.GetFlowName(), versions.GetFlowVersion()},
          {versions.GetConvertName(), versions.GetConvertVersion()},
          {versions.GetEngineName(), versions.GetEngineVersion()},
          {versions.GetOdbcName(), versions.GetOdbcVersion()},
          {versions.GetDmoName(), versions.GetDmoVersion()}};
}
