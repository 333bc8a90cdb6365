#include "manager/search/PageWeb.h"

CPageWeb::CPageWeb(QWidget* parent) : CCriteriaPage(parent) {}
