// The process-wide state the layers keep (window system, hardware palette, the program's
// random source, the palette and settings stores, the shell's options), put back as a
// fresh program has it. The test program does this before every test, so no test sees what an earlier
// one left behind, whatever the order (make test shuffles it).
#pragma once

void ResetProcessState();
