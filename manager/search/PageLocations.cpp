#include "manager/search/PageLocations.h"

CPageLocations::CPageLocations(QWidget* parent) : CCriteriaPage(parent) {}
