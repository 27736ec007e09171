#!/usr/bin/env bash
# The unit tests (not the end-to-end ones) under AddressSanitizer and UndefinedBehaviorSanitizer,
# in a tree of their own (build-asan/, -O1, only the unit-test programs and what they need).
# Any report from our code fails the run; reports from third-party libraries are suppressed by
# library name in tools/ci/lsan.supp. Arguments go to ctest (e.g. -R ScriptData).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
tree=${ZV_ASAN_TREE:-build-asan}
jobs=${ZV_JOBS:-$(nproc)}
start=$(date +%s)

launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$root"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$tree" -DZV_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" "${launcher[@]}" >/dev/null

# OGRE's image codec frees with delete[] what stb_image allocated with malloc: a mismatch inside
# the library that ASan cannot suppress by name, so that one check is off.
asan="alloc_dealloc_mismatch=0:detect_stack_use_after_return=0:strict_string_checks=0"
asan="$asan:abort_on_error=0:halt_on_error=1:print_summary=1"
# LeakSanitizer stops the process with ptrace; where that is not allowed (some CI containers)
# it cannot run at all, so leaks are checked only where it works.
probe=$(mktemp -d)
printf 'int main(){return 0;}\n' >"$probe/probe.c"
leaks=1
if cc -fsanitize=address "$probe/probe.c" -o "$probe/probe" 2>/dev/null; then
  if ASAN_OPTIONS=detect_leaks=1 "$probe/probe" 2>&1 | grep -q "LeakSanitizer has encountered a fatal error"; then
    leaks=0
    echo "sanitizer-tests: LeakSanitizer cannot run here (no ptrace): leak checks off"
  fi
fi
rm -rf "$probe"
export ASAN_OPTIONS="$asan:detect_leaks=$leaks"
export LSAN_OPTIONS="suppressions=$root/tools/ci/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"

# The generators run under the sanitizers too while the media is built.
cmake --build "$tree" -j"$jobs" --target zv_unit_tests
built=$(date +%s)
cd "$tree"
# Each unit-test program once, all its cases in one process (the "_shuffled" runs); the cases
# one by one ("Suite.Case", each a process of its own) are left to the plain build's run: under
# the sanitizers every process start costs seconds and the cases find the same faults together.
LP_NUM_THREADS=2 ctest -L unit -E '[.]' --output-on-failure -j"$jobs" --timeout 600 "$@"
echo "sanitizer-tests: build $((built - start)) s, tests $(($(date +%s) - built)) s"
