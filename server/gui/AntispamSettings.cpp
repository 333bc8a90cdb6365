/*
 * Shows the two spam filter switches and the choice between deleting and copying spam, and opens
 * the editors of the two filter lists. Load fills the controls from the settings and Store writes
 * them back. The lists take a path of their own: a button opens the editor on a file in the
 * program folder, and a change makes the engine's list reload from that file, without waiting for
 * Store.
 */
#include "server/gui/AntispamSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "server/engine/EngineContext.h"
#include "server/gui/ListEditorDlg.h"

CAntispamSettings::CAntispamSettings(CEngineContext& engine, QWidget* parent)
    : CSettingsPage(engine, parent),
      keywords_(NewCheckBox(QStringLiteral("Enable keywords matching"), "keywordsEnabled")),
      senders_(NewCheckBox(QStringLiteral("Enable e-mails blacklist"), "blacklistEnabled")),
      deleteSpam_(new QRadioButton(QStringLiteral("Delete spam e-mails automatically"), this)),
      copySpam_(new QRadioButton(QStringLiteral("Copy spam e-mails to Inbox"), this)) {
  deleteSpam_->setObjectName(QStringLiteral("deleteSpam"));
  copySpam_->setObjectName(QStringLiteral("copySpam"));
  auto* editKeywords = new QPushButton(QStringLiteral("Edit keywords list"), this);
  editKeywords->setObjectName(QStringLiteral("editKeywords"));
  auto* editSenders = new QPushButton(QStringLiteral("Edit e-mails list"), this);
  editSenders->setObjectName(QStringLiteral("editSenders"));

  auto* filters = new QGroupBox(this);
  auto* grid = new QGridLayout(filters);
  grid->addWidget(keywords_, 0, 0);
  grid->addWidget(editKeywords, 0, 1);
  grid->addWidget(senders_, 1, 0);
  grid->addWidget(editSenders, 1, 1);
  grid->setColumnStretch(0, 1);
  auto* action = new QGroupBox(QStringLiteral("Action"), this);
  auto* actionLayout = new QVBoxLayout(action);
  // Adding both radio buttons to this layout gives them the group box as their common parent,
  // which is what makes them exclude each other.
  actionLayout->addWidget(deleteSpam_);
  actionLayout->addWidget(copySpam_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(filters);
  layout->addWidget(action);
  layout->addStretch();

  // The engine's list is asked for at the click and passed by reference, so the reload reaches the
  // engine's own object.
  connect(editKeywords, &QPushButton::clicked, this, [this] {
    EditList(QStringLiteral("Keyword list"), QStringLiteral("Add, edit or remove keywords from filter"),
             CServerSettings::kKeywordFile, Engine().Keywords());
  });
  connect(editSenders, &QPushButton::clicked, this, [this] {
    EditList(QStringLiteral("E-mail list"), QStringLiteral("Add, edit or remove e-mails from filter"),
             CServerSettings::kSenderFile, Engine().Senders());
  });
}

void CAntispamSettings::Load() {
  const CServerSettings& settings = Settings();
  SetChecked(keywords_, settings.GetSpamFilterKeywordsEnabled());
  SetChecked(senders_, settings.GetSpamFilterEmailsEnabled());
  const bool deleteSpam = settings.GetDeleteSpamEmails() != 0;
  // Both calls are needed: Qt ignores unchecking the checked button of an exclusive group. With a
  // stored 0 and deleteSpam_ on, the first call changes nothing, and checking copySpam_ then turns
  // deleteSpam_ off.
  deleteSpam_->setChecked(deleteSpam);
  copySpam_->setChecked(!deleteSpam);
}

void CAntispamSettings::Store() {
  const CServerSettings& settings = Settings();
  settings.SetSpamFilterEmailsEnabled(CheckedValue(senders_));
  settings.SetSpamFilterKeywordsEnabled(CheckedValue(keywords_));
  // One value holds the choice: 1 for deleting, 0 for copying, so copySpam_ need not be read.
  settings.SetDeleteSpamEmails(deleteSpam_->isChecked() ? 1 : 0);
}

void CAntispamSettings::EditList(const QString& title, const QString& description, const char* fileName,
                                 CFilterList& list) {
  const QString folder = QString::fromStdString(Settings().GetProgramFolder());
  CListEditorDlg editor(title, description, QString::fromLatin1(fileName), folder, this);
  editor.exec();
  // The result of exec() is not used; the editor's own change flag decides, however the dialog was
  // closed. The path comes from the editor, so the list is read from the file that was edited.
  if (editor.IsChanged()) list.Reload(editor.FilePath().toStdString());
}
