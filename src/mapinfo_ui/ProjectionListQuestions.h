#pragma once

#include <string>

// The question a window asks when no projection list is found, or when the user picks
// another: the open dialog "Select MapInfo Projection File", starting in the user's data
// folder (home when that folder does not exist yet). The chosen path, "" when cancelled.
// ProjectionList::LoadProjections takes it, so that the list itself asks nobody.
std::string AskProjectionFile();
