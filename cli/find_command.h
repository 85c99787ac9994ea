#pragma once
// qmchart find: the moments of a range of days whose chart meets the
// conditions given with --where. `argv[0]` is "find".

int runFindCommand(int argc, char** argv);
