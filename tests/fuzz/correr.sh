#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer target with clang in build-fuzz/ and runs it for
# SECONDS (default 60) on a copy of tests/fuzz/corpus, so that the corpus in
# the repository is never written to:
#   bash tests/fuzz/correr.sh [SECONDS]
# A crash or a failed check ends it with a non-zero status; the input that
# caused it is left in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/../.."
segundos="${1:-60}"
compilador="$(command -v clang++-14 || command -v clang++)"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER="$compilador" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLISTAS_FUZZ=ON -DLISTAS_TESTS=OFF
cmake --build build-fuzz --parallel --target fuzz_traza
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp tests/fuzz/corpus/* "$corpus/"
build-fuzz/tests/fuzz/fuzz_traza -max_total_time="$segundos" -max_len=9000 \
  -timeout=20 -artifact_prefix="$PWD/build-fuzz/" -print_final_stats=1 \
  "$corpus"
