#pragma once

#include <string>

class FileGrid;

// What the table viewer does with a table once it is loaded: shows it in its grid, computes
// each column's statistics and lists them, lists a column's distinct values, searches it,
// saves it as CSV and as ASEG-GDF data with its definitions, and loads both back. `folder`
// (with its trailing '/') takes the outputs.
void ExerciseTable(FileGrid& table, const std::string& folder);
