/*
 * Drives two label-and-bar pairs, one for the e-mail session and one for the database reparse,
 * from progress events. Show picks the job by the event's bar and the call by its step; Start and
 * Step then do the same work for either job through a Job record. A start has to come before the
 * steps, since it sets the bar's range and shows the bar that the last end hid.
 */
#include "server/gui/ProgressPanel.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

constexpr const char* kMailIdle = "E-mail session: not active";
constexpr const char* kReparseIdle = "DB reparsing: not active";

QLabel* NewLabel(const char* name, const char* text) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setWordWrap(true);
  return label;
}

QProgressBar* NewBar(const char* name) {
  auto* bar = new QProgressBar;
  bar->setObjectName(name);
  bar->setTextVisible(false);
  bar->setMaximumHeight(14);
  // An explicit hide keeps the bar hidden when the panel itself is shown; only Start shows it.
  bar->hide();
  return bar;
}

}  // namespace

// mail_ and reparse_ copy the widget pointers, so the class must declare them after the four
// widgets: members are initialised in declaration order.
CProgressPanel::CProgressPanel(QWidget* parent)
    : QWidget(parent),
      mailLabel_(NewLabel("mailLabel", kMailIdle)),
      mailBar_(NewBar("mailBar")),
      reparseLabel_(NewLabel("reparseLabel", kReparseIdle)),
      reparseBar_(NewBar("reparseBar")),
      mail_{mailLabel_, mailBar_, CJobProgress("Receiving e-mails...")},
      reparse_{reparseLabel_, reparseBar_, CJobProgress("Reparsing database...")} {
  setObjectName("progressPanel");
  // Black on white, as the tasks pane around it.
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->addWidget(mailLabel_);
  layout->addWidget(mailBar_);
  layout->addSpacing(10);
  layout->addWidget(reparseLabel_);
  layout->addWidget(reparseBar_);
  layout->addStretch(1);
  setMinimumHeight(200);
}

void CProgressPanel::Start(Job& job, int total) {
  // A range of 0 to 0 would turn the bar into Qt's busy indicator, so a total of 0 gives a maximum
  // of 1.
  job.bar->setRange(0, std::max(total, 1));
  job.bar->setValue(0);
  job.bar->show();
  job.label->setText(QString::fromStdString(job.progress.Start(total, CJobProgress::Clock::now())));
}

void CProgressPanel::Step(Job& job) {
  // Surplus steps leave the bar full: with a total of 3, a fourth step gives min(4, 3) = 3.
  job.bar->setValue(std::min(job.bar->value() + 1, job.bar->maximum()));
  // The label keeps its text when the job's progress has no new one to show.
  if (auto text = job.progress.Step(CJobProgress::Clock::now())) job.label->setText(QString::fromStdString(*text));
}

void CProgressPanel::StartMail(int messages) { Start(mail_, messages); }
void CProgressPanel::StepMail() { Step(mail_); }

void CProgressPanel::EndMail() {
  // The label keeps this text until SetMailIdle; a reparse has no such phase, so EndReparse goes
  // straight to the idle text.
  mailBar_->hide();
  mailLabel_->setText("E-mail session: Disconnecting...");
}

void CProgressPanel::SetMailIdle() { mailLabel_->setText(kMailIdle); }

void CProgressPanel::StartReparse(int resumes) { Start(reparse_, resumes); }
void CProgressPanel::StepReparse() { Step(reparse_); }

void CProgressPanel::EndReparse() {
  reparseBar_->hide();
  reparseLabel_->setText(kReparseIdle);
}

void CProgressPanel::Show(const engine::Progress& progress) {
  using engine::BarStep;
  const bool mail = progress.bar == engine::Bar::kMail;
  switch (progress.step) {
    case BarStep::kStart:
      mail ? StartMail(progress.range) : StartReparse(progress.range);
      return;
    case BarStep::kStep:
      mail ? StepMail() : StepReparse();
      return;
    case BarStep::kEnd:
      mail ? EndMail() : EndReparse();
      return;
    case BarStep::kIdle:
      if (mail) SetMailIdle();
      return;
  }
}
