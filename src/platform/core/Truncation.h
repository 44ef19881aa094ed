#pragma once

// The truncation toward zero of a floating value to int, defined for every input: values
// beyond int's range give its nearest end and NaN gives 0, where a plain conversion would
// be undefined behaviour.
int TruncateToInt(double value);
