#pragma once
// Where the resume page puts its subject and its two texts in a client area
// of a given size: the subject across the top; below the file link, the
// attachment text over the upper two thirds and the resume text under it
// when both hold text, or the one that holds text over the whole rest. A
// text of one visible character or less counts as empty; when both are
// empty the texts keep their places.

#include <QRect>
#include <QSize>
#include <QString>

struct ResumeTextsLayout {
  struct Place {
    bool shown = false;
    QRect rect;
  };

  QRect subject;
  // False when neither text holds anything: attach and resume are not to be touched.
  bool arranged = false;
  Place attach;
  Place resume;

  static ResumeTextsLayout For(QSize client, const QString& attachText, const QString& resumeText);
};
