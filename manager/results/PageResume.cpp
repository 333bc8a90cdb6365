#include "manager/results/PageResume.h"

CPageResume::CPageResume(QWidget* parent) : QWidget(parent) {}
CPageResume::~CPageResume() = default;

void CPageResume::ShowCandidate(ICandidate&) {}
void CPageResume::SetResumeFile(const QString&, const QString&) {}
void CPageResume::ArrangeTexts() {}
void CPageResume::PrintText() {}
void CPageResume::Clear() {}
QString CPageResume::ResumeText() const { return {}; }
QString CPageResume::AttachText() const { return {}; }
void CPageResume::OnUndo() {}
void CPageResume::OnCut() {}
void CPageResume::OnPaste() {}
void CPageResume::OnCopy() {}
void CPageResume::OnSelectAll() {}
