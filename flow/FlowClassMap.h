#pragma once
// The library's classes, registered from one list put together from the
// lists of each group of classes.

#include <span>

#include "com/ClassRegistration.h"

// Each group's classes, defined beside the group.
std::span<const ClassEntry> CandidateClasses();
std::span<const ClassEntry> LookupClasses();
std::span<const ClassEntry> ProjectClasses();
std::span<const ClassEntry> SearchClasses();

// All of them.
std::span<const ClassEntry> AllFlowClasses();

constexpr const char* kFlowTypeLib = "{F6966D4B-C0A3-42EC-93E9-B64E9C61B0E4}";
constexpr const char* kApartment = "Apartment";

// Every class is registered as "NLFlow.<Name>.1" / "NLFlow.<Name>" with the
// description "<Name> Class".
#define KV_FLOW_CLASS(name, implementation, threading)                                   \
  ClassEntry {                                                                           \
    CLSID_##name##Obj, #name " Class", "NLFlow." #name ".1", "NLFlow." #name, threading, \
        &CreateComInstance<implementation>, kFlowTypeLib                                 \
  }
