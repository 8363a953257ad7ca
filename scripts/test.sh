#!/usr/bin/env bash
# Builds the game with its tests and runs the whole suite; then runs it again built with
# AddressSanitizer and UndefinedBehaviorSanitizer, and fuzzes the score file's reader
# for a bounded time. Ends with a short summary of the three.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Beyond what the game needs: clang and its runtimes for the fuzzer; an X server, xdotool
# and ImageMagick for the end-to-end test, which plays the game on a display of its own.
test_packages=(clang libclang-rt-14-dev xvfb xdotool imagemagick)
fuzz_seconds=45

# A file rather than a variable, so that the sanitized build's subshell can add to it.
summary="$(mktemp)"
print_summary() {
    echo
    echo "Summary"
    cat "$summary"
    rm -f "$summary"
}
trap print_summary EXIT

# ctest's own tally line ("100% tests passed, 0 tests failed out of 103"), shortened.
tally() {
    local counts failed total skipped
    counts="$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$1" | tail -n 1)"
    if [ -z "$counts" ]; then
        echo "no result (see $1)"
        return
    fi
    read -r failed total <<<"$counts"
    # ctest counts a skipped test as passed.
    skipped="$(grep -c '(Skipped)' "$1" || true)"
    if [ "$skipped" -gt 0 ]; then
        echo "$((total - failed - skipped)) of $total tests passed, $skipped skipped"
    else
        echo "$((total - failed)) of $total tests passed"
    fi
}

run_tests() {
    local build="$1" name="$2" status=0
    (cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)") 2>&1 \
        | tee "$build/ctest.log" || status=$?
    printf '  %-16s %s\n' "$name:" "$(tally "$build/ctest.log")" >>"$summary"
    return "$status"
}

plain_build_and_tests() {
    EXTRA_PACKAGES="${test_packages[*]} ${EXTRA_PACKAGES:-}" \
        CMAKE_EXTRA_ARGS="-DORVELT_BUILD_TESTS=ON" source "$top/scripts/setup.sh"
    run_tests "$top/build" "plain build"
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
    run_tests "$build" "sanitized build"
)

bounded_fuzzing() {
    local build="$top/build-fuzz"
    local log="$build/fuzz.log" status=0 runs findings
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DORVELT_FUZZ=ON -DORVELT_BUILD_TESTS=OFF -DORVELT_BUILD_TOOLS=OFF
    cmake --build "$build" --target orvelt_fuzz_scorefile
    # libFuzzer adds the inputs it finds to the corpus it is given: that is a copy of
    # the seeds, never the seeds in the source tree. A failing input is kept in findings/.
    mkdir -p "$build/corpus" "$build/findings"
    cp "$top"/tests/fuzz/corpus/* "$build/corpus/"
    echo "Fuzzing the score file's reader for $fuzz_seconds s; its progress goes to $log"
    "$build/tests/fuzz/orvelt_fuzz_scorefile" -max_total_time="$fuzz_seconds" -timeout=5 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/findings/" "$build/corpus" >"$log" 2>&1 || status=$?

    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
    findings="$(grep -c 'Test unit written to' "$log" || true)"
    printf '  %-16s %s runs, %s findings (log: %s)\n' "fuzzer:" "${runs:-no count of}" "$findings" \
        "${log#"$top/"}" >>"$summary"
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log" >&2
        grep 'Test unit written to' "$log" | sed 's/^/  /' >>"$summary" || true
    fi
    return "$status"
}

main() {
    plain_build_and_tests
    sanitized_build_and_tests
    bounded_fuzzing
}

# Read in whole before it runs, so that an edit to this file during a run cannot change it.
main "$@"; exit
