#pragma once
// Writing new contents into an existing file itself, for when no rename may replace it, so that a
// failure at any step still leaves the old contents whole.

#include <sys/types.h>

// Writes all of prepared (read by position) over target, open for reading and writing, without
// cutting it first: the new length is reserved before the first byte changes, the old bytes are
// kept aside and put back when a later step fails, and the file is cut to its new length only once
// the new bytes are on disk. Only then is its mode changed to newMode (where the user may). 0, or
// the error of the step that failed (its call noted), after which the file holds its old bytes and
// mode.
int OverwriteInPlace(int target, int prepared, mode_t newMode);
