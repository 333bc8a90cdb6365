#pragma once
// What the tests of the server's settings windows share: a registry and a
// program folder of their own, the engine's shared state over that folder,
// and helpers that type and read the registry as the settings store left it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "server/engine/EngineContext.h"
#include "testing/RegistryScope.h"
#include "testing/TemporaryFolder.h"

class SettingsWindowFixture : public ::testing::Test {
 protected:
  static constexpr const char* kOptionsKey = "Software\\Zelt Software\\KVServer\\General Settings";
  static constexpr const char* kDatabaseKey = "Software\\Zelt Software\\Manager\\Database";

  // Replaces the text of a field as a user does: select all, then keys.
  static void TypeInto(QWidget* field, const QString& text);

  // A value as stored in the registry file, by its key and name.
  static std::optional<std::uint32_t> StoredDword(const char* key, const char* name);
  static std::optional<std::string> StoredString(const char* key, const char* name);
  static void StoreDword(const char* key, const char* name, std::uint32_t value);

  std::string ReadProgramFile(const std::string& name) const;
  void WriteProgramFile(const std::string& name, const std::string& content) const;
  // Puts a folder where the file should be, so that it cannot be written.
  void MakeUnwritable(const std::string& name) const;

  RegistryScope registry_;
  TemporaryFolder folder_{"kvsettings"};
  CEngineContext engine_{EngineFolders::Under(folder_.path()), [](const engine::WorkerReport&) {}};
};
