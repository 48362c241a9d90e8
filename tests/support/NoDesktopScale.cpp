// The tests' pixels are those of scale 1 unless a test asks for another: the scale
// settings of the desktop the tests happen to run on are cleared before any test starts.
#include <cstdlib>
#include <initializer_list>

namespace {
const bool cleared = [] {
  for (const char* name : {"QUORBS_SCALE", "GDK_SCALE", "QT_SCALE_FACTOR"}) unsetenv(name);
  return true;
}();
}  // namespace
