// The folder scan of the resume files page on a folder of a few thousand
// resumes beside entries that are no regular files: what it lists, and that
// the listing is made on the scan's own thread, not on the caller's.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "manager/import/FolderScanWorker.h"
#include "manager/tests/SpecialFiles.h"
#include "testing/TemporaryFolder.h"

namespace {

constexpr int kResumes = 3000;

// root/  r0000.txt … r2999.txt, notes.docx (no resume format),
//        sub/s1.doc, sub/deep/s2.pdf,
//        link-out.txt and linked-sub/ (links to a file and a folder outside),
//        link-in.txt (a link to r0000.txt), fifo.txt, socket.txt, device.txt
//        (where devices can be made)
class FolderScanWorkerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    outside_ = std::make_unique<TemporaryFolder>("kvoutside");
    root_ = std::make_unique<TemporaryFolder>("kvscan");
    std::ofstream(outside_->Join("secret.txt")) << "not a resume";
    std::filesystem::create_directories(root_->Join("sub/deep"));
    for (const char* name : {"notes.docx", "sub/s1.doc", "sub/deep/s2.pdf"}) std::ofstream(root_->Join(name)) << "x";
    for (int i = 0; i < kResumes; ++i) std::ofstream(root_->Join(ResumeName(i).toStdString())) << "resume";
    ::symlink(outside_->Join("secret.txt").c_str(), root_->Join("link-out.txt").c_str());
    ::symlink(outside_->path().c_str(), root_->Join("linked-sub").c_str());
    ::symlink(root_->Join("r0000.txt").c_str(), root_->Join("link-in.txt").c_str());
    special_files::MakeFifo(root_->Join("fifo.txt"));
    special_files::MakeSocket(root_->Join("socket.txt"));
    special_files::MakeDevice(root_->Join("device.txt"));
  }
  static void TearDownTestSuite() {
    root_.reset();
    outside_.reset();
  }

  static QString ResumeName(int i) { return QString("r%1.txt").arg(i, 4, 10, QChar('0')); }
  static QString Root() { return QString::fromStdString(root_->path()) + '/'; }

  static std::unique_ptr<TemporaryFolder> outside_;
  static std::unique_ptr<TemporaryFolder> root_;
};

std::unique_ptr<TemporaryFolder> FolderScanWorkerTest::outside_;
std::unique_ptr<TemporaryFolder> FolderScanWorkerTest::root_;

TEST_F(FolderScanWorkerTest, ListsOnlyRegularResumeFilesAndOnItsOwnThread) {
  struct Case {
    const char* label;
    bool subfolders;
    QStringList after;  // below the root, after the top folder's resumes
  };
  const Case cases[] = {
      {"the folder alone", false, {}},
      {"with its subfolders", true, {"sub/deep/s2.pdf", "sub/s1.doc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QStringList expected;
    for (int i = 0; i < kResumes; ++i) expected << Root() + ResumeName(i);
    for (const QString& name : c.after) expected << Root() + name;
    CFolderScanWorker scan(Root(), ImportFormats{}, c.subfolders);
    QStringList found;
    std::set<QThread*> senders;
    QObject::connect(&scan, &CFolderScanWorker::FilesFound, [&](const QStringList& paths) {
      found += paths;
      senders.insert(QThread::currentThread());
    });
    scan.start();
    ASSERT_TRUE(scan.wait(QDeadlineTimer(120000))) << "the scan did not end";
    EXPECT_EQ(found, expected);
    EXPECT_EQ(senders, std::set<QThread*>{&scan}) << "listed on another thread than the scan's";
  }
}

}  // namespace
