#include "manager/search/PageEdu.h"

CPageEdu::CPageEdu(QWidget* parent) : CCriteriaPage(parent) {}
