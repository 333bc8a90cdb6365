#pragma once
// The COM runtime is one shared library for the whole process; its public
// classes and functions keep default visibility even when a deliverable is
// built with hidden visibility.
#define KVCOM_API __attribute__((visibility("default")))
