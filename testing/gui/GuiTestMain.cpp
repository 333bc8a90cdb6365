// The main function of every window test: the offscreen platform unless the
// caller chose another, one QApplication for the whole program, and a home
// folder of the program's own. Window tests run side by side; with one home
// they would meet in the settings, documents and caches the windows write
// there (and write into the real user's documents), so each program gets an
// empty home, with its configuration, data, cache and documents folders
// inside, made before Qt reads them and removed when the program ends.

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <string>

#include "testing/EnvironmentScope.h"
#include "testing/TemporaryFolder.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

// The variables that name the user's folders, pointed into `home`.
class OwnHome {
 public:
  OwnHome()
      : home_("kvguihome"),
        homeVariable_("HOME", home_.path()),
        config_("XDG_CONFIG_HOME", Folder(".config")),
        data_("XDG_DATA_HOME", Folder(".local/share")),
        state_("XDG_STATE_HOME", Folder(".local/state")),
        cache_("XDG_CACHE_HOME", Folder(".cache")),
        documents_("XDG_DOCUMENTS_DIR", Folder("Documents")) {}

 private:
  std::string Folder(const std::string& name) const {
    const std::string path = home_.Join(name);
    std::filesystem::create_directories(path);
    return path;
  }

  TemporaryFolder home_;
  EnvironmentScope homeVariable_;
  EnvironmentScope config_;
  EnvironmentScope data_;
  EnvironmentScope state_;
  EnvironmentScope cache_;
  EnvironmentScope documents_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  OwnHome home;
  QApplication application(argc, argv);
  WindowSnapshots::InstallIfWanted();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
