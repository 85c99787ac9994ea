#pragma once
// The exit status of a command that prints its result on standard output.

#include <ostream>

// Flushes `out` and returns `status` when everything written to it arrived.
// When it did not (a full disk, a closed or broken output) it says so on
// standard error, with the system's reason, and returns 1: a script that
// checks the status never keeps a truncated result. Every qmchart command
// ends through this.
int checkedExit(std::ostream& out, int status = 0);
