/*
 * Makes a label drawn as a sunken strip in the button colour; it has no parent, so the caller must
 * give it one.
 */
#include "manager/search/SectionHeader.h"

#include <QLabel>

QLabel* NewSectionHeader(const QString& caption) {
  auto* header = new QLabel(caption);
  header->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  header->setBackgroundRole(QPalette::Button);
  header->setAutoFillBackground(true);
  header->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setContentsMargins(4, 1, 4, 1);
  return header;
}
