/*
 * Types into widgets with synthetic key events and gives tests direct access to what a settings
 * window reads and leaves behind. The registry helpers open their key under the current user on
 * each call and hold no handle between calls; the file helpers work in binary mode on paths joined
 * to the fixture's own folder.
 */
#include "SettingsWindowFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "registry/Registry.h"

void SettingsWindowFixture::TypeInto(QWidget* field, const QString& text) {
  field->setFocus();
  // With the old text selected, the first key replaces it. Other widget types get the keys without
  // a selection.
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &press);
  }
}

std::optional<std::uint32_t> SettingsWindowFixture::StoredDword(const char* key, const char* name) {
  std::optional<registry::Key> opened = registry::Key::Open(registry::Root::CurrentUser, key);
  return opened ? opened->GetDword(name) : std::nullopt;
}

std::optional<std::string> SettingsWindowFixture::StoredString(const char* key, const char* name) {
  std::optional<registry::Key> opened = registry::Key::Open(registry::Root::CurrentUser, key);
  return opened ? opened->GetString(name) : std::nullopt;
}

void SettingsWindowFixture::StoreDword(const char* key, const char* name, std::uint32_t value) {
  registry::Key::Create(registry::Root::CurrentUser, key).SetDword(name, value);
}

std::string SettingsWindowFixture::ReadProgramFile(const std::string& name) const {
  std::ifstream file(folder_.Join(name), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void SettingsWindowFixture::WriteProgramFile(const std::string& name, const std::string& content) const {
  std::ofstream(folder_.Join(name), std::ios::binary) << content;
}

// A directory in the file's place stops even root, whom permission bits would not.
void SettingsWindowFixture::MakeUnwritable(const std::string& name) const {
  std::filesystem::create_directory(folder_.Join(name));
}
