#pragma once
// The client-wide change flags the project pages raise: projects changed
// (after a stored create, edit or remove; set too by the first-names form,
// and at start so that the first refresh loads; the search form reloads its
// project list and clears it) and clients changed (a client made on a project
// page; the clients form reloads and clears it).

extern bool g_bProjectsChanged;
extern bool g_bClientsChanged;
