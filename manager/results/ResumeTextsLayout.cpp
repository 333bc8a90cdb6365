/*
 * Computes the rectangles of the resume page from the client size and from which texts hold
 * something. It only returns numbers and moves no widget, and arranged stays false when there is
 * no text to place.
 */
#include "manager/results/ResumeTextsLayout.h"

#include "manager/results/ProfileFormats.h"

namespace {

constexpr int kSubjectTop = 2;
constexpr int kSubjectBottom = 22;
constexpr int kTextsTop = 50;
constexpr int kGap = 2;

// A rectangle by its edges, right and bottom outside it.
QRect Edges(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

}  // namespace

ResumeTextsLayout ResumeTextsLayout::For(QSize client, const QString& attachText, const QString& resumeText) {
  const int width = client.width();
  const int height = client.height();
  ResumeTextsLayout layout;
  layout.subject = Edges(0, kSubjectTop, width, kSubjectBottom);
  const bool hasAttach = VisibleLength(attachText) > 1;
  const bool hasResume = VisibleLength(resumeText) > 1;
  if (hasAttach && hasResume) {
    // With a height of 600 the attachment spans 50 to 400 and the resume 402 to 600, the gap lying
    // between them.
    layout.attach = {true, Edges(0, kTextsTop, width, height * 2 / 3)};
    layout.resume = {true, Edges(0, height * 2 / 3 + kGap, width, height)};
  } else if (hasAttach) {
    layout.attach = {true, Edges(0, kTextsTop, width, height)};
  } else if (hasResume) {
    layout.resume = {true, Edges(0, kTextsTop, width, height)};
  } else {
    return layout;
  }
  layout.arranged = true;
  return layout;
}
