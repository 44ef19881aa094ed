#pragma once

// Connects the grid browser and the table viewer in a program that holds both: each
// library's links to the other, the version check and the About box.
void InstallProgramLinks();
