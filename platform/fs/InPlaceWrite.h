#pragma once
// Writing new contents into an existing file itself, for when no rename may replace it, so that a
// failure at any step still leaves the old contents whole.

// Writes all of prepared (read by position) over target, open for reading and writing, without
// cutting it first: the new length is reserved before the first byte changes, the old bytes are
// kept aside and put back when a later step fails, and the file is cut to its new length only once
// the new bytes are on disk. 0, or the error of the step that failed (its call noted), after which
// the file holds its old bytes.
int OverwriteInPlace(int target, int prepared);
