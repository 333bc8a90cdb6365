#include "manager/results/PageMessage.h"

#include "manager/results/ResultSelection.h"

CPageMessage::CPageMessage(int mode, CResultSelection& selection, QWidget* parent)
    : QWidget(parent), mode_(mode), selection_(selection) {}
CPageMessage::~CPageMessage() = default;

void CPageMessage::Init(ComPtr<ICandidate>, LONG) {}
bool CPageMessage::EnableForward() const { return false; }
int CPageMessage::RowCount() const { return 0; }
void CPageMessage::OnSendmes() {}
void CPageMessage::OnReply() {}
void CPageMessage::OnForward() {}
void CPageMessage::RefreshIfMine(LONG) {}
