#pragma once
// The candidate objects' classes, for their class map.

#include "flow/Bookmark.h"
#include "flow/Bookmarks.h"
#include "flow/Candidate.h"
#include "flow/CandidateFile.h"
#include "flow/CandidateSkill.h"
#include "flow/CandidateSkills.h"
#include "flow/CandidateStatus.h"
#include "flow/CandidateStatuss.h"
#include "flow/Candidates.h"
#include "flow/Employment.h"
#include "flow/Employments.h"
#include "flow/FlowClassIds.h"
#include "flow/Inbox.h"
#include "flow/Inboxs.h"
#include "flow/LastModi.h"
#include "flow/NLDbaseVersionInfo.h"
