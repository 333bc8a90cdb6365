#pragma once
// CTitleSynonym (TitleSynonymObj): a further name of a job title.

#include "flow/lookup/PlainRecord.h"

class CTitleSynonym : public SubIdRecord<ITitleSynonym> {};
