/*
 * Words a getopt failure by rereading the argument just before optind and comparing its name with
 * the option table. A missing value is settled from the code alone; the other cases are tested in
 * turn, ending in a plain unknown option. The usage lines then wrap such a text.
 */
#include "platform/OptionErrors.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/TerminalText.h"

namespace {

// The long options whose names start with the typed name (without its dashes); only the
// exact one when there is one, as getopt decides.
std::vector<const option*> Matches(const option* options, std::string_view name) {
  std::vector<const option*> found;
  for (const option* o = options; o && o->name; ++o) {
    std::string_view longName = o->name;
    // An exact name drops prefix matches already collected: "fps" is not ambiguous beside
    // "fps-max".
    if (longName == name) return {o};
    // An empty name would be a prefix of every option, so it matches none.
    if (!name.empty() && longName.substr(0, name.size()) == name) found.push_back(o);
  }
  return found;
}

}  // namespace

std::string TypedOptionWord(char* const* argv, int next) {
  if (next < 1 || !argv[next - 1]) return "";
  std::string word = argv[next - 1];
  return word.substr(0, word.find('='));
}

std::string OptionErrorText(int code, const option* options, char* const* argv, int next, int unknownCode) {
  const std::string typed = TypedOptionWord(argv, next);
  if (code == ':') return "option '" + typed + "' needs a value";
  const std::string full = next >= 1 && argv[next - 1] ? argv[next - 1] : "";
  // For a word of dashes only, the search gives npos; min turns that into the size, so substr
  // yields an empty name instead of throwing.
  const std::string_view name = std::string_view(typed).substr(std::min(typed.find_first_not_of('-'), typed.size()));
  const std::vector<const option*> found = Matches(options, name);
  // A long option given "=value" that it does not take: optopt holds its code.
  if (unknownCode != 0 && full.size() > 1 && full[0] == '-' && full.find('=') != std::string::npos &&
      found.size() == 1 && found[0]->val == unknownCode)
    return "option '" + typed + "' takes no value";
  // Must follow the no-value test: a long option's code may be a character, and "--fps=3" with
  // code 'f' would read as unknown option '-f'.
  if (unknownCode > 0 && unknownCode < 256)
    return std::string("unknown option '-") + static_cast<char>(unknownCode) + "'";
  if (found.size() > 1) {
    std::string names;
    for (const option* o : found) names += std::string(names.empty() ? "" : ", ") + "--" + o->name;
    return "option '" + typed + "' is ambiguous (" + names + ")";
  }
  return "unknown option '" + typed + "'";
}

std::string TryHelpLine(const std::string& program) { return "Try '" + program + " --help'.\n"; }

std::string UsageErrorLines(const std::string& program, const std::string& error) {
  return program + ": " + PrintableText(error) + "\n" + TryHelpLine(program);
}
