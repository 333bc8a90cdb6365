#pragma once
// CSettingsPage: one page of the settings sheet. The sheet loads a page the
// first time it shows it, asks it to check its fields before it is left or
// the sheet is closed with OK, and has every page it loaded store its values.

#include <QString>
#include <QWidget>

class CEngineContext;
class CServerSettings;
class QCheckBox;
class QLineEdit;

class CSettingsPage : public QWidget {
  Q_OBJECT

 public:
  CSettingsPage(CEngineContext& engine, QWidget* parent);

  // The caption of the page in the sheet's tree.
  virtual QString Caption() const = 0;
  // Puts the stored values into the fields and sets the enabled states.
  virtual void Load() = 0;
  // An empty text when the fields can be stored, else the
  // message to show; `field` then names the field to correct.
  virtual QString Check(QWidget** field);
  // Writes the fields through the settings store.
  virtual void Store() = 0;

 protected:
  const CServerSettings& Settings() const;
  CEngineContext& Engine() { return engine_; }

  // Fields named for the tests and the sheet's look.
  QCheckBox* NewCheckBox(const QString& text, const char* name);
  QLineEdit* NewLineEdit(const char* name);
  // Shows a warning of the program over the page.
  void Warn(const QString& text);

 private:
  CEngineContext& engine_;
};

// A check box and a stored int flag.
int CheckedValue(const QCheckBox* box);
void SetChecked(QCheckBox* box, int value);
