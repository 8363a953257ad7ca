#!/usr/bin/env bash
# Builds the game with its tests and runs the whole suite; then runs it again built with
# AddressSanitizer and UndefinedBehaviorSanitizer, and fuzzes the score file's reader
# for a bounded time.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Beyond what the game needs: clang and its runtimes for the fuzzer; an X server, xdotool
# and ImageMagick for the end-to-end test, which plays the game on a display of its own.
test_packages=(clang libclang-rt-14-dev xvfb xdotool imagemagick)

run_tests() {
    (cd "$1" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")
}

plain_build_and_tests() {
    EXTRA_PACKAGES="${test_packages[*]} ${EXTRA_PACKAGES:-}" \
        CMAKE_EXTRA_ARGS="-DORVELT_BUILD_TESTS=ON" source "$top/scripts/setup.sh"
    run_tests "$top/build"
}

# In a subshell, so that the sanitizers' options stay with this build. They hold for the
# build too, which runs the test program to list its tests.
sanitized_build_and_tests() (
    local build="$top/build-sanitize"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DORVELT_SANITIZE=ON -DORVELT_BUILD_TESTS=ON -DORVELT_BUILD_TOOLS=OFF
    cmake --build "$build"
    run_tests "$build"
)

bounded_fuzzing() {
    local build="$top/build-fuzz"
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DORVELT_FUZZ=ON -DORVELT_BUILD_TESTS=OFF -DORVELT_BUILD_TOOLS=OFF
    cmake --build "$build" --target orvelt_fuzz_scorefile
    # libFuzzer adds the inputs it finds to the corpus it is given: that is a copy of
    # the seeds, never the seeds in the source tree. A failing input is kept in findings/.
    mkdir -p "$build/corpus" "$build/findings"
    cp "$top"/tests/fuzz/corpus/* "$build/corpus/"
    "$build/tests/fuzz/orvelt_fuzz_scorefile" -max_total_time=45 -timeout=5 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/findings/" "$build/corpus"
}

main() {
    plain_build_and_tests
    sanitized_build_and_tests
    bounded_fuzzing
}

# Read in whole before it runs, so that an edit to this file during a run cannot change it.
main "$@"; exit
