#!/usr/bin/env bash
# Builds everything CI checks, each with warnings as errors, runs its tests and then checks that
# the sources are formatted:
#   build/          GCC, RelWithDebInfo                        every test
#   build-release/  GCC, Release (-O3 finds warnings the default level does not)   every test
#   build-clang/    clang, AddressSanitizer and UndefinedBehaviorSanitizer, with the fuzz targets:
#                   every test, then each fuzz target for a while on its seeds
#   build-tsan/     clang, ThreadSanitizer: only the tests that run the game's threads, with the
#                   sound tests playing into ALSA's null output so that the sound threads run
# A sanitizer stops its run at the first report. The builds take every core one after the other;
# the test runs then share them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
logs=$(mktemp -d)
# ALSA's default output for the threaded tests: one that takes every sample and plays nothing.
null_sound_home=$(mktemp -d)
trap 'rm -rf "$logs" "$null_sound_home"' EXIT
echo 'pcm.!default { type null }' >"$null_sound_home/.asoundrc"

stage() { # name command...: runs it, says how long it took
    local name=$1 start=$SECONDS
    shift
    "$@"
    echo "== $name: $((SECONDS - start)) s"
}

configure() { # dir cmake-arguments...
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DSHUANGYU_WERROR=ON "$@" >/dev/null
}

stage "build/ (GCC)" tools/setup.sh -DSHUANGYU_WERROR=ON
configure build-release -DCMAKE_BUILD_TYPE=Release
stage "build-release/ (GCC -O3)" cmake --build build-release -j"$jobs"
configure build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DSHUANGYU_SANITIZE=address,undefined -DSHUANGYU_BUILD_FUZZ=ON
stage "build-clang/ (clang, ASan+UBSan, fuzz)" cmake --build build-clang -j"$jobs"
configure build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DSHUANGYU_SANITIZE=thread -DSHUANGYU_BUILD_BENCH=OFF
stage "build-tsan/ (clang, TSan, threaded tests)" cmake --build build-tsan -j"$jobs"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tools/tsan.supp"

fuzz() {
    # The fuzz targets' runner: each built target for the given seconds on a copy of its seeds.
    # (fuzz/CMakeLists.txt builds them into build-clang/; without it there are none to run.)
    if [ -f fuzz/CMakeLists.txt ]; then
        fuzz/run.sh build-clang 30
    else
        echo "no fuzz targets in the build"
    fi
}
asan_run() {
    ctest --test-dir build-clang --output-on-failure -j"$1" --timeout 900 && fuzz
}
tsan_run() {
    HOME=$null_sound_home ctest --test-dir build-tsan --output-on-failure -j"$1" --timeout 900
}

# Each run in the background with its share of the cores; its output comes whole at its end.
pids=()
names=()
run_bg() { # name command...
    local name=$1
    shift
    names+=("$name")
    (stage "$name" "$@") >"$logs/${#names[@]}.log" 2>&1 &
    pids+=($!)
}
# The sanitized suite is the longest (about twice the others' time on the same cores): it gets
# what the others leave.
quarter=$(((jobs + 3) / 4))
eighth=$(((jobs + 7) / 8))
run_bg "tests build/" ctest --test-dir build --output-on-failure -j"$quarter" --timeout 300
run_bg "tests build-release/" ctest --test-dir build-release --output-on-failure -j"$quarter" --timeout 300
run_bg "tests build-tsan/ (TSan)" tsan_run "$eighth"
asan_jobs=$((jobs - 2 * quarter - eighth))
run_bg "tests build-clang/ (ASan+UBSan) and fuzz" asan_run "$((asan_jobs > 0 ? asan_jobs : 1))"
failed=0
for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
        failed=1
        cat "$logs/$((i + 1)).log"
        echo "== FAILED: ${names[$i]}"
    else
        grep -E '^(== |[0-9]+% tests passed|Total Test time)' "$logs/$((i + 1)).log" || true
    fi
done
[ "$failed" -eq 0 ]
tools/check_format.sh
