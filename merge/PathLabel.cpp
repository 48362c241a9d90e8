/*
 * Cuts from the front: a 30-character path loses its first 3.
 */
#include "merge/PathLabel.h"

std::string PathLabel(std::string_view path) {
  if (path.size() <= PathLabelChars) return std::string(path);
  return std::string(path.substr(path.size() - PathLabelChars));
}
