#include "console_output.h"

// A terminal, a file and a pipe all take UTF-8 bytes as they are.
struct ConsoleOutput::Streams {};

ConsoleOutput::ConsoleOutput() = default;
ConsoleOutput::~ConsoleOutput() = default;
