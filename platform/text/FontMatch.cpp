#include "platform/text/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <vector>

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A classic name's free faces, the first being the one every layout was made with
// (Liberation, a declared dependency); the others stand in, in this order, where it is
// missing. Arimo has Liberation Sans's metrics.
struct FaceList {
  const char* Kind;
  std::vector<std::string> Families;
};

const FaceList& FacesFor(std::string_view name) {
  static const FaceList sans{"sans", {"Liberation Sans", "Arimo", "DejaVu Sans", "Nimbus Sans"}};
  static const FaceList mono{"mono", {"Liberation Mono", "Cousine", "DejaVu Sans Mono", "Nimbus Mono PS"}};
  static const FaceList serif{"serif", {"Liberation Serif", "Tinos", "DejaVu Serif", "Nimbus Roman"}};
  std::string n = Lower(name);
  if (n == "courier" || n == "courier new" || n == "fixedsys" || n == "terminal") return mono;
  if (n == "tms rmn" || n == "times" || n == "times new roman" || n == "ms serif") return serif;
  return sans;
}

bool IsClassicName(std::string_view name) {
  static const char* const names[] = {"",        "helv",         "helvetica", "ms sans serif", "arial",
                                      "system",  "ms shell dlg", "courier",   "courier new",   "fixedsys",
                                      "terminal", "tms rmn",     "times",     "times new roman", "ms serif"};
  std::string n = Lower(name);
  return std::any_of(std::begin(names), std::end(names), [&](const char* c) { return n == c; });
}

// The families to try in order: a name of no classic face as it stands, then its kind's
// faces, then (for mono and serif) the sans ones.
std::vector<std::string> CandidateFamilies(std::string_view name) {
  std::vector<std::string> out;
  if (!IsClassicName(name)) out.emplace_back(name);
  const FaceList& faces = FacesFor(name);
  out.insert(out.end(), faces.Families.begin(), faces.Families.end());
  const FaceList& sans = FacesFor("helv");
  if (&faces != &sans) out.insert(out.end(), sans.Families.begin(), sans.Families.end());
  return out;
}

// One line, once per kind of face, when the face the layouts were made with is missing.
void NoteStandIn(std::string_view name, const FontMatch& found) {
  const FaceList& faces = FacesFor(name);
  static std::set<std::string> noted;
  if (!IsClassicName(name) && Lower(found.Family) == Lower(name)) return;  // found as asked
  if (Lower(found.Family) == Lower(faces.Families.front()) || !noted.insert(faces.Kind).second) return;
  std::fprintf(stderr, "text: %s is not installed; %s stands in (install fonts-liberation2)\n",
               faces.Families.front().c_str(), found.Family.c_str());
}

// fontconfig's best match for a family; `exact` insists that the match has that family.
std::optional<FontMatch> Match(const std::string& family, bool bold, bool exact) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;

  std::optional<FontMatch> found;
  FcChar8* file = nullptr;
  FcChar8* matchFamily = nullptr;
  bool familyOk = !exact;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchFamily) == FcResultMatch; ++i)
    if (Lower(reinterpret_cast<const char*>(matchFamily)) == Lower(family)) familyOk = true;
  FcBool scalable = FcFalse;
  FcPatternGetBool(match, FC_SCALABLE, 0, &scalable);
  if (familyOk && scalable && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetString(match, FC_FAMILY, 0, &matchFamily);
    found = FontMatch{reinterpret_cast<const char*>(file),
                      matchFamily ? reinterpret_cast<const char*>(matchFamily) : "", weight >= FC_WEIGHT_DEMIBOLD};
  }
  FcPatternDestroy(match);
  return found;
}

}  // namespace

std::optional<FontMatch> FindFont(std::string_view name, bool bold) {
  static std::map<std::pair<std::string, bool>, std::optional<FontMatch>> known;
  auto key = std::make_pair(Lower(name), bold);
  if (auto it = known.find(key); it != known.end()) return it->second;

  std::optional<FontMatch> found;
  // fontconfig's caches stay to the end of the process: other libraries in it (the window
  // decorations' pango) may hold them past our exit handlers, and FcFini would then abort.
  static const bool ready = FcInit();
  if (!ready) {
    std::fprintf(stderr, "text: fontconfig could not be initialised; no text can be drawn\n");
  } else {
    for (const std::string& family : CandidateFamilies(name))
      if ((found = Match(family, bold, true))) break;
    if (!found) found = Match("sans-serif", bold, false);
    if (found) NoteStandIn(name, *found);
    if (!found)
      std::fprintf(stderr, "text: no scalable font found for \"%.*s\" (install fonts-dejavu-core)\n",
                   static_cast<int>(name.size()), name.data());
  }
  known[key] = found;
  return found;
}
