/*
 * Stands in for a form with a centred name and note, and records each refresh.
 */
#include "manager/shell/PlaceholderView.h"

#include <QLabel>
#include <QVBoxLayout>

#include "manager/shell/ViewManager.h"

CPlaceholderView::CPlaceholderView(int page, const QString& name, QWidget* parent) : CPageView(parent), page_(page) {
  // Page 7, for example, is named "page7".
  setObjectName(QStringLiteral("page%1").arg(page));
  auto* title = new QLabel(name, this);
  QFont font = title->font();
  font.setPointSizeF(font.pointSizeF() * 1.6);
  font.setBold(true);
  title->setFont(font);
  title->setAlignment(Qt::AlignCenter);
  auto* note = new QLabel(tr("This page is not available yet."), this);
  note->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  layout->addWidget(title);
  layout->addWidget(note);
  layout->addStretch(1);
}

void CPlaceholderView::OnRefresh() {
  ++refreshCount_;
  // Reads the global at the moment of the call, so it shows whether the current page had already
  // been switched when the refresh came.
  currentPageAtLastRefresh_ = g_nCurrentPage;
}
