#!/usr/bin/env bash
# End to end: the GL presenter's readback tests (tests/platform/GlPresenterTest.cpp) on a
# private Xvfb screen through GLX, as quorbs44 gets its context there, for every upload
# path (mapped, direct, shared memory); here a missing GL context fails instead of skipping.
#   tests/e2e/gl_upload.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
build=$(realpath "${1:?build folder}")
tests=$build/bin/quorbs_tests
require_tools Xvfb
[ -x "$tests" ] || fail "$tests is not built"

e2e_start 640x480
SDL_VIDEODRIVER=x11 QUORBS_TEST_GL=1 "$tests" --gtest_filter='UploadPaths/GlScreen.*' >"$E2E/tests.log" 2>&1 ||
  { E2E_FAIL_LOGS=("$E2E/tests.log"); fail "the GL readback tests failed"; }
grep -q "PASSED.* 6 tests" "$E2E/tests.log" || { E2E_FAIL_LOGS=("$E2E/tests.log"); fail "the GL readback tests did not all run"; }
echo "gl_upload: the GL presenter shows exactly a fresh composition, mapped, direct and shared"
