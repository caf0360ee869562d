#!/usr/bin/env bash
# Builds the slot-file fuzzer with clang (libFuzzer, address and undefined-behaviour
# sanitizers) and runs it for a minute. Not part of CI.
#   fuzz/run.sh [seconds]      (JOBS=n limits parallel compiles)
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-60}"
out=build-fuzz
mkdir -p "$out/obj" "$out/corpus"

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    echo "needs Debian's clang and libclang-rt-dev: apt-get install clang libclang-rt-dev" >&2
    exit 1
fi

flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined -Isrc)
newest_header=$(find src -name '*.h' -printf '%T@ %p\n' | sort -n | tail -1 | cut -d' ' -f2)
objs=()
for src in src/platform/*.cpp $(find src/game -name '*.cpp' | sort); do
    obj="$out/obj/$(echo "$src" | tr '/' '_').o"
    if [[ ! -f "$obj" || "$src" -nt "$obj" || "$newest_header" -nt "$obj" ]]; then
        echo "compile $src"
        clang++ "${flags[@]}" -fsanitize=fuzzer-no-link -c "$src" -o "$obj" &
        while (( $(jobs -r | wc -l) >= ${JOBS:-$(nproc)} )); do wait -n; done
    fi
    objs+=("$obj")
done
wait
clang++ "${flags[@]}" -fsanitize=fuzzer fuzz/load_game_fuzz.cpp "${objs[@]}" -o "$out/load_game_fuzz"

# Seeds: a few shapes of slot file.
printf '{"player_data": {"nickname": "打手", "level": 3.0, "claimed_level_rewards": [5.0, 3, 5]}}' > "$out/corpus/seed_small"
printf '{"version": "1.0.0", "timestamp": 1767196800.5, "player_data": {"save_slot": 2, "mailbox": [], "abyss_progress": {"challenged_today": {"10": 1.5, "2": 3}}}, "abyss_data": {"last_refresh_time": 0, "player_progress": {"completed_floors": [1, 2]}}, "farming_data": {"plots": [{}]}, "story_data": {"story_flags": {"a": true}}, "bounty_data": {"current_faction": "自由"}, "game_data": {"first_date": 1}}' > "$out/corpus/seed_full"
printf '[1, {"a": null}]' > "$out/corpus/seed_array"

UBSAN_OPTIONS=print_stacktrace=1 "$out/load_game_fuzz" -max_total_time="$secs" -max_len=65536 -timeout=10 \
    -artifact_prefix="$out/" "$out/corpus"
