/*
 * Builds the about dialog once, in its constructor: module names and versions are gathered through
 * CComponentVersions, put into a two-column list and measured, and the measured widths then set
 * the size of the box. ModuleRows is the one place that pairs names with versions and fixes their
 * order, so it can be used without a dialog.
 */
#include "sharedgui/AboutBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "sharedgui/ComponentVersions.h"

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

QLabel* HomePageLink(const std::string& linkText) {
  const QString address = QString(kHomePageAddress).toHtmlEscaped();
  const QString shown = linkText.empty() ? address : ToQt(linkText).toHtmlEscaped();
  // Both texts are escaped because the label reads them as HTML. The two-argument arg() fills both
  // places in one pass, so a "%1" inside the link text stays as typed.
  auto* link = new QLabel(QString("<a href=\"%1\">%2</a>").arg(address, shown));
  link->setObjectName("homePage");
  if (!linkText.empty()) link->setToolTip(ToQt(linkText));
  link->setOpenExternalLinks(true);
  return link;
}

}  // namespace

CAboutBox::CAboutBox(const std::string& productLine, const std::string& linkText, const std::string& programVersion,
                     QWidget* parent)
    : QDialog(parent) {
  setWindowTitle("About Hirobe");

  auto* product = new QLabel(ToQt(productLine));
  QFont bold = product->font();
  bold.setBold(true);
  product->setFont(bold);

  auto* modules = new QTreeWidget;
  modules->setObjectName("modules");
  modules->setRootIsDecorated(false);
  modules->setColumnCount(2);
  modules->setHeaderLabels({"File", "Version"});
  // At least 100 and 240 pixels; whole names and version texts, however long
  // this font makes them, with a gap. (The last column stretches with the
  // list, so the box is sized by what the texts need.)
  const QFontMetrics metrics = modules->fontMetrics();
  int names = 100, versions = 240;
  // The CComponentVersions is a temporary; the loop can outlive it because the rows hold their own
  // copies of the strings.
  for (const auto& [file, version] : ModuleRows(CComponentVersions(programVersion))) {
    modules->addTopLevelItem(new QTreeWidgetItem(QStringList{ToQt(file), ToQt(version)}));
    names = std::max(names, metrics.horizontalAdvance(ToQt(file)) + 24);
    versions = std::max(versions, metrics.horizontalAdvance(ToQt(version)) + 24);
  }
  modules->setColumnWidth(0, names);
  modules->setColumnWidth(1, versions);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  // Giving the layout this dialog makes the dialog the parent, and so the owner, of the widgets
  // added below.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(product);
  layout->addWidget(HomePageLink(linkText));
  layout->addWidget(new QLabel("Modules information"));
  layout->addWidget(modules, 1);
  layout->addWidget(buttons);
  // At the minimum widths 100 + 240 + 48 is 388, so the box is 400 wide; with columns of 180 and
  // 300 it is 528.
  resize(std::max(400, names + versions + 48), 330);
}

std::vector<std::pair<std::string, std::string>> CAboutBox::ModuleRows(const CComponentVersions& versions) {
  return {{versions.GetClientName(), versions.GetClientVersion()},
          {versions.GetParsingName(), versions.GetParsingVersion()},
          {versions.GetMailName(), versions.GetMailVersion()},
          {versions.GetFlowName(), versions.GetFlowVersion()},
          {versions.GetConvertName(), versions.GetConvertVersion()},
          {versions.GetEngineName(), versions.GetEngineVersion()},
          {versions.GetOdbcName(), versions.GetOdbcVersion()},
          {versions.GetDmoName(), versions.GetDmoVersion()}};
}
