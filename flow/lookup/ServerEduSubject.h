#pragma once
// CServerEduSubject (ServerEduSubjectObj): an education subject or synonym of the parser's list.

#include "flow/lookup/PlainRecord.h"

class CServerEduSubject : public SubIdRecord<IServerEduSubject> {};
