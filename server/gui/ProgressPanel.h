#pragma once
// CProgressPanel: the "Server Activity" group of the tasks pane: a label and
// a bar for the e-mail session, a label and a bar for the database reparse.
// A bar is shown only while its job runs; its label says how long the job
// has been running.

#include <QWidget>

#include "server/engine/EngineEvents.h"
#include "server/gui/JobProgress.h"

class QLabel;
class QProgressBar;

class CProgressPanel : public QWidget {
  Q_OBJECT

 public:
  explicit CProgressPanel(QWidget* parent = nullptr);

  void StartMail(int messages);
  void StepMail();
  void EndMail();
  void SetMailIdle();
  void StartReparse(int resumes);
  void StepReparse();
  void EndReparse();
  // One progress event of the engine.
  void Show(const engine::Progress& progress);

  QLabel& MailLabel() { return *mailLabel_; }
  QLabel& ReparseLabel() { return *reparseLabel_; }
  QProgressBar& MailBar() { return *mailBar_; }
  QProgressBar& ReparseBar() { return *reparseBar_; }

 private:
  // One job's label and bar.
  struct Job {
    QLabel* label;
    QProgressBar* bar;
    CJobProgress progress;
  };
  static void Start(Job& job, int total);
  static void Step(Job& job);

  QLabel* mailLabel_;
  QProgressBar* mailBar_;
  QLabel* reparseLabel_;
  QProgressBar* reparseBar_;
  Job mail_;
  Job reparse_;
};
