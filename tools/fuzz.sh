#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (AddressSanitizer and UndefinedBehaviorSanitizer on)
# into build-fuzz/ and runs each one for a while, seeded with the shipped data.
#   bash tools/fuzz.sh [seconds per harness, default 180] [harness names...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-180}
shift || true
build=${KORVELL_FUZZ_BUILD_DIR:-$root/build-fuzz}
command -v clang++ >/dev/null 2>&1 || { echo "error: the harnesses need clang (apt-get install clang)" >&2; exit 1; }
bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DKORVELL_FUZZ=ON -DKORVELL_BUILD_TESTS=OFF -DKORVELL_BUILD_BENCH=OFF >/dev/null
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(SavedRecordsFuzz JsonReaderFuzz InputActionsFuzz AnimatorControllerFuzz
                                         SynthRecipeFuzz AdsSettingsFuzz)
cmake --build "$build" --target "${harnesses[@]}" -- -j"${KORVELL_JOBS:-$(nproc)}"

# Seeds: the shipped documents of each kind, and the records a fresh game writes.
seeds() {
  case "$1" in
    SavedRecordsFuzz|JsonReaderFuzz) echo "$root/fuzz/seeds/records" ;;
    InputActionsFuzz) echo "$root/data/input" ;;
    AnimatorControllerFuzz) echo "$root/data/animators" ;;
    SynthRecipeFuzz) echo "$root/data/audio" ;;
    AdsSettingsFuzz) echo "$root/fuzz/seeds/ads" ;;
  esac
}

failed=0
for harness in "${harnesses[@]}"; do
  corpus="$build/corpus/$harness"
  mkdir -p "$corpus"
  echo "== $harness: ${seconds}s"
  if ! (cd "$build" && "./$harness" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
          -print_final_stats=1 "$corpus" "$(seeds "$harness")" >"$build/$harness.log" 2>&1); then
    echo "   FAILED: see $build/$harness.log and the crash-* file it names"
    failed=1
  else
    tail -n 12 "$build/$harness.log" | grep -E 'stat::number_of_executed_units|Done' || true
  fi
done
exit $failed
