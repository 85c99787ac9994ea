#pragma once
// qmchart case: the case library from the command line (add, list, show,
// export, import). `argv[0]` is "case".

int runCaseCommand(int argc, char** argv);
