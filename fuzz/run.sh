#!/usr/bin/env bash
# Runs every fuzz target of a build for a number of seconds each, several at once, each on a
# scratch copy of its seeds (fuzz/seeds/<target>/ is only read). Exits non-zero when any
# target crashes, breaks one of its rules or trips a sanitizer, after showing its report.
#   fuzz/run.sh BUILD_DIR SECONDS        (JOBS=n caps the targets run at once)
# The build: clang with -DSHUANGYU_BUILD_FUZZ=ON and AddressSanitizer and
# UndefinedBehaviorSanitizer on.
set -uo pipefail
if [[ $# -ne 2 || ! "$2" =~ ^[0-9]+$ ]]; then
    echo "usage: $0 BUILD_DIR SECONDS" >&2
    exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)" || exit 2
secs="$2"

mapfile -t targets < <(find "$build" -type f -name '*_fuzz' -perm -u+x | sort)
if [[ ${#targets[@]} -eq 0 ]]; then
    echo "no fuzz targets in $build (configure with CXX=clang++ -DSHUANGYU_BUILD_FUZZ=ON)" >&2
    exit 2
fi

scratch="$(mktemp -d "${TMPDIR:-/tmp}/sy-fuzz.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
jobs_max="${JOBS:-$(nproc)}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}"

run_one() {
    local exe="$1" name work
    name="$(basename "$exe")"
    work="$scratch/$name"
    mkdir -p "$work/corpus" "$work/crash"
    if [[ -d "$here/seeds/$name" ]]; then cp -R "$here/seeds/$name/." "$work/corpus/"; fi
    (cd "$work" && "$exe" -max_total_time="$secs" -timeout=20 -rss_limit_mb=2560 -max_len=16384 \
        -print_final_stats=1 -artifact_prefix="$work/crash/" corpus >"$work/log" 2>&1)
    echo $? >"$work/rc"
}

for exe in "${targets[@]}"; do
    while (($(jobs -rp | wc -l) >= jobs_max)); do wait -n; done
    run_one "$exe" &
done
wait

failed=0
for exe in "${targets[@]}"; do
    name="$(basename "$exe")"
    work="$scratch/$name"
    rc="$(cat "$work/rc" 2>/dev/null || echo 1)"
    if [[ "$rc" != 0 ]] || compgen -G "$work/crash/*" >/dev/null; then
        failed=1
        echo "==== $name failed (exit $rc)"
        # The report: the sanitizer's or the broken rule's lines and the stack.
        grep -v -E '^#[0-9]+\s+(NEW|REDUCE|pulse|INITED|RELOAD)|^(INFO|MS:|base unit)' "$work/log" | tail -n 80
        for f in "$work"/crash/*; do
            [[ -f "$f" ]] || continue
            echo "---- input $(basename "$f") ($(stat -c %s "$f") bytes, base64):"
            head -c 4096 "$f" | base64 -w 100
        done
    fi
done
if ((failed == 0)); then
    runs=""
    for exe in "${targets[@]}"; do
        name="$(basename "$exe")"
        runs+=" ${name%_fuzz} $(awk '/^stat::number_of_executed_units:/ { print $2 }' "$scratch/$name/log")"
    done
    echo "fuzz: no fault in ${secs}s each; runs:$runs"
fi
exit "$failed"
