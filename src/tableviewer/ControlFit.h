#pragma once

// The fitting helpers serve the grid browser's windows too; they live with the other
// control helpers.
#include "foundation/ControlFit.h"
