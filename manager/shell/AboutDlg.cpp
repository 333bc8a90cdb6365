#include "manager/shell/AboutDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "manager/shell/ComponentVersions.h"
#include "manager/shell/StringIds.h"
#include "manager/shell/StringTable.h"

namespace {
QString ToQt(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutDlg");
  setWindowTitle("About Hirobe");

  auto* product = new QLabel(ToQt(LoadResString(str::kAppTitle)));
  QFont bold = product->font();
  bold.setBold(true);
  product->setFont(bold);

  QString visit = ToQt(LoadResString(str::kVisitHomePage));
  auto* link = new QLabel(
      QString("<a href=\"%1\">%2</a>").arg(QString(kHomePageAddress).toHtmlEscaped(), visit.toHtmlEscaped()));
  link->setObjectName("homePage");
  link->setToolTip(visit);
  link->setOpenExternalLinks(true);

  auto* modules = new QTreeWidget;
  modules->setObjectName("modules");
  modules->setRootIsDecorated(false);
  modules->setColumnCount(2);
  modules->setHeaderLabels({"File", "Version"});
  modules->setColumnWidth(0, 100);
  modules->setColumnWidth(1, 240);
  for (const auto& [file, version] : ModuleRows(CComponentVersions()))
    modules->addTopLevelItem(new QTreeWidgetItem(QStringList{ToQt(file), ToQt(version)}));
  // 100 pixels, or what the longest name needs in this font with a gap.
  modules->resizeColumnToContents(0);
  modules->setColumnWidth(0, std::max(100, modules->columnWidth(0) + 16));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(product);
  layout->addWidget(link);
  layout->addWidget(new QLabel("Modules information"));
  layout->addWidget(modules, 1);
  layout->addWidget(buttons);
  resize(400, 330);
}

std::vector<std::pair<std::string, std::string>> CAboutDlg::ModuleRows(const CComponentVersions& versions) {
  return {{versions.GetClientName(), versions.GetClientVersion()},
          {versions.GetParsingName(), versions.GetParsingVersion()},
          {versions.GetMailName(), versions.GetMailVersion()},
          {versions.GetFlowName(), versions.GetFlowVersion()},
          {versions.GetConvertName(), versions.GetConvertVersion()},
          {versions.GetEngineName(), versions.GetEngineVersion()},
          {versions.GetOdbcName(), versions.GetOdbcVersion()},
          {versions.GetDmoName(), versions.GetDmoVersion()}};
}
