// The look for data read as markup, over a window built for each case, and
// the folder watch that shows whether a label read the image its text names.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>
#include <functional>

#include "testing/FolderOpenWatch.h"
#include "testing/TemporaryFolder.h"
#include "testing/gui/MarkupAudit.h"
#include "testing/gui/ModalScript.h"

namespace {

// A tag and an entity: Qt's guess takes either, on a text's first line, as a sign of rich text.
const QStringList kMarkup = {"<b>bold</b>", "5 &lt; 6"};

// Each case adds one widget to a fresh window. The escaped cases are rich text but hold neither
// piece as it stands; the label with a line break stays plain because Qt's guess stops at the end
// of the first line; the item text is not reported because only item tooltips are read from a
// model.
TEST(MarkupAuditTest, FindsLabelsAndTooltipsThatReadTheMarkup) {
  struct Case {
    const char* label;
    std::function<void(QWidget&)> fill;
    bool found;
  } cases[] = {
      {"label guessing rich text", [](QWidget& w) { new QLabel("Ann <b>bold</b>", &w); }, true},
      {"label of rich text", [](QWidget& w) { (new QLabel("Ann 5 &lt; 6", &w))->setTextFormat(Qt::RichText); }, true},
      {"plain label", [](QWidget& w) { (new QLabel("Ann <b>bold</b>", &w))->setTextFormat(Qt::PlainText); }, false},
      {"label escaping the data", [](QWidget& w) { new QLabel("<i>Ann</i> &lt;b&gt;bold&lt;/b&gt;", &w); }, false},
      {"label the markup leaves plain", [](QWidget& w) { new QLabel("Ann\n<b>bold</b>", &w); }, false},
      {"hidden label", [](QWidget& w) { (new QLabel("Ann <b>bold</b>", &w))->hide(); }, true},
      {"tooltip", [](QWidget& w) { (new QWidget(&w))->setToolTip("<b>bold</b>"); }, true},
      {"escaped tooltip", [](QWidget& w) { (new QWidget(&w))->setToolTip("<p>&lt;b&gt;bold&lt;/b&gt;</p>"); }, false},
      {"item tooltip",
       [](QWidget& w) { (new QListWidgetItem("Ann", new QListWidget(&w)))->setToolTip("5 &lt; 6 Ann"); }, true},
      {"item text", [](QWidget& w) { new QListWidgetItem("<b>bold</b>", new QListWidget(&w)); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QWidget window;
    window.setObjectName("window");
    c.fill(window);
    // This overload passes over windows that are not visible, so the same content must give
    // nothing before show().
    EXPECT_TRUE(FindMarkupReadAsRichText(kMarkup).empty()) << "nothing is shown yet";
    window.show();
    // An exact count, so that a place reported twice fails as well.
    EXPECT_EQ(FindMarkupReadAsRichText(kMarkup).size(), c.found ? 1u : 0u);
  }
}

// A message box is a window of its own, also when another window owns it:
// its text is looked at once, while it is open.
TEST(MarkupAuditTest, LooksIntoAnOpenMessageBoxOnce) {
  QWidget owner;
  owner.show();
  // The owner is visible too, so both windows are audited; the box is left out of the owner's
  // round and found only in its own, which makes one finding and not two.
  for (const Qt::TextFormat format : {Qt::AutoText, Qt::PlainText}) {
    QMessageBox box(QMessageBox::Question, "Remove", "Remove <b>bold</b>?", QMessageBox::Yes | QMessageBox::No, &owner);
    box.setTextFormat(format);
    std::vector<std::string> findings;
    // Made before exec(), which blocks until the handler rejects the box. The audit has to run
    // inside the handler, since the box is hidden again once exec() returns.
    ModalScript script([&](QWidget&) {
      findings = FindMarkupReadAsRichText(kMarkup);
      box.reject();
    });
    box.exec();
    EXPECT_EQ(findings.size(), format == Qt::AutoText ? 1u : 0u) << format;
  }
}

TEST(FolderOpenWatchTest, SeesALabelReadTheImageItsRichTextNames) {
  TemporaryFolder folder("kvwatch");
  const QString picture = QString::fromStdString(folder.Join("picture.png"));
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(picture));
  // Made after the picture is saved, so that the test's own writing is not what it sees.
  FolderOpenWatch watch(folder.path());
  // The plain label goes first: both rounds share one watch, and the rich label's reading of the
  // picture must not come before the check that nothing was opened.
  for (const Qt::TextFormat format : {Qt::PlainText, Qt::AutoText}) {
    QLabel label("<img src=\"" + picture + "\">");
    label.setTextFormat(format);
    label.show();
    label.adjustSize();
    QApplication::processEvents();
    EXPECT_EQ(watch.Opened().empty(), format == Qt::PlainText) << format;
  }
}

}  // namespace
