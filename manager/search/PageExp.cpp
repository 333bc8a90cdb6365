#include "manager/search/PageExp.h"

CPageExp::CPageExp(QWidget* parent) : CCriteriaPage(parent) {}
