#include "manager/results/PageProfileScreen.h"

#include "manager/results/ResultSelection.h"

CPageProfileScreen::CPageProfileScreen(CResultSelection& selection, QWidget* parent)
    : QWidget(parent), selection_(selection) {}
CPageProfileScreen::~CPageProfileScreen() = default;

void CPageProfileScreen::ShowCandidate(ICandidate&) {}
void CPageProfileScreen::Clear() {}
QString CPageProfileScreen::FirstName() const { return {}; }
QString CPageProfileScreen::LastName() const { return {}; }
QString CPageProfileScreen::Email() const { return {}; }
QString CPageProfileScreen::GetTextRange(const QString&, LONG, LONG) { return {}; }
