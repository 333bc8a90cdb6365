#include "manager/search/PageSkills.h"

CPageSkills::CPageSkills(QWidget* parent) : CCriteriaPage(parent) {}
