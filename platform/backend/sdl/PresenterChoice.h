// Which presenter the SDL host uses, and why: GL on a hardware driver; on a software
// renderer or without GL the X11 shared-memory presenter on X11, else the direct
// window-surface path (also for a window that is not ours). QUORBS_PRESENTER=gl|x11|cpu
// overrides (cpu: SDL's window surface). QUORBS_VERBOSE=1 prints the choice once.
#pragma once

#include <string>

enum class PresenterAsk { Auto, Gl, X11, Cpu };

// QUORBS_PRESENTER: "gl", "x11", "cpu", else (unset or anything other) Auto.
PresenterAsk PresenterAskFromEnvironment();

// True for a GL renderer string that names a rasteriser running on the CPU (llvmpipe,
// softpipe, swrast, Mesa's "Software Rasterizer"), where GL costs more than writing the
// window's pixels directly.
bool IsSoftwareRenderer(const std::string& renderer);

// Prints "quorbs: presenter: <name> (<reason>)" to stderr when QUORBS_VERBOSE is 1.
void ReportPresenterChoice(const char* name, const std::string& reason);
