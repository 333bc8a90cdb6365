// A window test program runs in a home folder of its own, so that programs
// running side by side never share settings or documents, and none writes
// into the real user's.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QStandardPaths>
#include <QString>

namespace {

QString UsersHome() { return QString::fromLocal8Bit(getpwuid(getuid())->pw_dir); }

TEST(OwnHomeTest, TheUsersFoldersLieInAPrivateHomeOfTheProgramsOwn) {
  const QString home = QDir::homePath();
  EXPECT_NE(QDir(home).canonicalPath(), QDir(UsersHome()).canonicalPath());
  struct stat folder {};
  ASSERT_EQ(stat(home.toLocal8Bit().constData(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(folder.st_uid, getuid());
  for (const auto location : {QStandardPaths::DocumentsLocation, QStandardPaths::GenericConfigLocation,
                              QStandardPaths::GenericDataLocation, QStandardPaths::GenericCacheLocation})
    EXPECT_TRUE(QStandardPaths::writableLocation(location).startsWith(home + "/"))
        << QStandardPaths::writableLocation(location).toStdString();
}

}  // namespace
