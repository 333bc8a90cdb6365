#include "manager/search/SectionHeader.h"

#include <QLabel>

QLabel* NewSectionHeader(const QString& caption) {
  auto* header = new QLabel(caption);
  header->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  header->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setContentsMargins(4, 1, 4, 1);
  return header;
}
