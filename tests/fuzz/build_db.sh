#!/bin/sh
# Builds the libFuzzer harnesses of the database layer with clang (never part of the normal
# build or of CI) and, with "run", runs each for a while on its seed corpus.
#   tests/fuzz/build_db.sh [OUT_DIR]               build into OUT_DIR (default build-fuzz)
#   tests/fuzz/build_db.sh OUT_DIR run [SECONDS]   build, then run both harnesses in parallel
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/build-fuzz"}
CXX=${CXX:-clang++}
if ! command -v "$CXX" >/dev/null 2>&1; then
    echo "fuzz: $CXX not found; the harnesses need clang with libFuzzer" >&2
    exit 1
fi
mkdir -p "$out"
flags="-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I$root"
db_sources=$(ls "$root"/platform/db/*.cpp "$root"/platform/text/*.cpp)
libs="$(pkg-config --libs sqlite3) -lcrypto -lpthread"
# The layer's objects once, without the fuzzer's main (three compilers at a time); each harness
# links them.
objflags=$(echo "$flags" | sed 's/-fsanitize=fuzzer,/-fsanitize=fuzzer-no-link,/')
for src in $db_sources; do
    obj="$out/$(basename "$src" .cpp).o"
    if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ]; then echo "$src"; fi
done | xargs -r -P 3 -I{} sh -c '$0 $1 -c "{}" -o "$2/$(basename "{}" .cpp).o"' "$CXX" "$objflags" "$out"
objects=""
for src in $db_sources; do objects="$objects $out/$(basename "$src" .cpp).o"; done
for harness in sql_translator_fuzz block_parser_fuzz; do
    $CXX $flags "$root/tests/fuzz/$harness.cpp" $objects $libs -o "$out/$harness"
done
echo "fuzz: built $out/sql_translator_fuzz and $out/block_parser_fuzz"

if [ "${2:-}" = "run" ]; then
    seconds=${3:-600}
    for pair in "sql_translator_fuzz sql" "block_parser_fuzz block"; do
        set -- $pair
        mkdir -p "$out/corpus-$2"
        # New inputs go to a scratch corpus; the committed seeds stay as they are.
        (cd "$out" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
            "./$1" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
            "corpus-$2" "$root/tests/fuzz/corpus/$2" >"$1.log" 2>&1) &
    done
    wait
    tail -n 3 "$out/sql_translator_fuzz.log" "$out/block_parser_fuzz.log"
fi
