// The words of a command-line error found by getopt_long or getopt_long_only, naming
// the option as the user typed it. getopt's own state says little: an unknown long
// option leaves optopt 0, a long option given a value it does not take leaves the
// option's code there (not a character), so the typed word is read instead.
#pragma once

#include <getopt.h>

#include <string>

// The option word argv[next - 1] (next: getopt's optind) as typed, less any "=value":
// "-fps=3" gives "-fps".
std::string TypedOptionWord(char* const* argv, int next);

// The message for getopt's answer code '?' or ':' (with the optstring's leading ':'),
// right after getopt returned it, with its optind and optopt: "option '--fps' takes no
// value", "unknown option '--bogus'", "option '--f' is ambiguous (--fullscreen, --fps)",
// "unknown option '-z'", "option '--monitor' needs a value".
std::string OptionErrorText(int code, const option* options, char* const* argv, int next, int unknownCode);

// A usage error as GNU tools print it on standard error: "PROGRAM: ERROR" (its control
// bytes escaped) and a line that points at the help, "Try 'PROGRAM --help'.".
std::string UsageErrorLines(const std::string& program, const std::string& error);
// That pointer line alone, with its line end.
std::string TryHelpLine(const std::string& program);
