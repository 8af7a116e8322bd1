#pragma once
// The C runtime's standard streams in binary mode.

namespace winsys {

// Standard input, output and error pass bytes unchanged: in the C runtime's default text mode
// an LF would be written as CR LF, and a CR LF or a Ctrl+Z read would change the input.
void UseBinaryStandardStreams();

}  // namespace winsys
