#pragma once
// The commands the result form handles: those of the main window's tables
// and the form's own (popup menus, message pages, the resume page's edits).

#include <array>

#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandTable.h"

namespace result_cmd {
inline constexpr int kFindInsideInbox = 32905;
inline constexpr int kRefreshNotes = 32979;
inline constexpr int kNewNote = 32978;
inline constexpr int kSendMessage = 1108;
inline constexpr int kReplyToSender = 1067;
inline constexpr int kForward = 32826;
inline constexpr int kUndo = 32917;
inline constexpr int kCut = 32918;
inline constexpr int kPaste = 32919;
inline constexpr int kCopy = 32920;
inline constexpr int kSelectAll = 32921;

inline constexpr std::array kAll = {cmd::toolbar::kFirstCandidate,
                                    cmd::toolbar::kPreviousCandidate,
                                    cmd::toolbar::kNextCandidate,
                                    cmd::toolbar::kLastCandidate,
                                    cmd::kRemove,
                                    cmd::kReply,
                                    cmd::kReplyToAll,
                                    kFindInsideInbox,
                                    cmd::kImport,
                                    cmd::toolbar::kExport,
                                    cmd::kPrintResume,
                                    cmd::kSave,
                                    cmd::kCandidatesReport,
                                    cmd::kResumeReport,
                                    cmd::kResumeRepair,
                                    cmd::kNewResume,
                                    cmd::kRefresh,
                                    kRefreshNotes,
                                    kNewNote,
                                    kSendMessage,
                                    kReplyToSender,
                                    kForward,
                                    kUndo,
                                    kCut,
                                    kPaste,
                                    kCopy,
                                    kSelectAll};

// The "Internal Messages" tab: Refresh reloads the messages there and on any
// tab after it, the listed rows and the shown candidate before it.
inline constexpr int kMessagesTabIndex = 5;
}  // namespace result_cmd
