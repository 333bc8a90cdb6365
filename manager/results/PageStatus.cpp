#include "manager/results/PageStatus.h"

#include "manager/results/ResultSelection.h"

CPageStatus::CPageStatus(CResultSelection& selection, QWidget* parent) : QWidget(parent), selection_(selection) {}
CPageStatus::~CPageStatus() = default;

void CPageStatus::FillStatus() {}
void CPageStatus::SetManagerText(const QString&) {}
void CPageStatus::SelectStatus(LONG) {}
void CPageStatus::FillRecruter(LONG, LONG) {}
void CPageStatus::Reset() {}
