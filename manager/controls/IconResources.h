#pragma once
// The icons of commands and tasks are compiled into the client's static
// library, whose resources Qt registers only when asked.

// Registers the icons (":/icons/..."); later calls do nothing.
void RegisterIconResources();
