#pragma once
// The base of the caption panels: lines of a bold caption and its value, and
// for the panels of records that can be active two pictures in one place,
// one for an active record and one for an inactive one.

#include <QWidget>
#include <string>

class CLabel;
class QGridLayout;
class QLabel;

class CInfoPanel : public QWidget {
  Q_OBJECT

 public:
  explicit CInfoPanel(QWidget* parent = nullptr);

  // The value shown on a line, by its object name (tests and hosts read it).
  QString Value(const QString& name) const;
  bool ActivePictureShown() const;
  bool InactivePictureShown() const;

 protected:
  // A caption in the bold bottom-left look, transparent, and its value.
  QLabel* AddLine(const std::string& caption, const QString& valueName);
  // The two pictures, both hidden, right of the lines.
  void AddPictures();
  void ShowPictures(bool active, bool inactive);
  static void SetValue(QLabel* value, const std::string& text);

 private:
  QGridLayout* lines_;
  QLabel* activePicture_ = nullptr;
  QLabel* inactivePicture_ = nullptr;
};
