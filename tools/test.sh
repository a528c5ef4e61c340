#!/usr/bin/env bash
# Builds everything and runs every test: format check, the CI build with all
# labels, the fuzz runs, then the core tests again under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
jobs=$(nproc)

echo "== format"
mapfile -t files < <(git ls-files -co --exclude-standard -- 'src/*.cpp' 'src/*.hpp' 'tests/*.cpp' 'tests/*.hpp' 'app/*.cpp' 'bench/*.cpp' 'fuzz/*.cpp' 'tools/*.cpp')
if [ ${#files[@]} -gt 0 ]; then
  clang-format --dry-run --Werror "${files[@]}"
fi

echo "== build (ci)"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
echo "== tests (ci)"
ctest --preset ci -j "$jobs"

if ls fuzz/*.cpp >/dev/null 2>&1; then
  echo "== fuzz"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  ctest --preset fuzz -L fuzz
fi

echo "== core tests (asan)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" --target tarrowen_core_tests
ctest --preset asan -L core -j "$jobs"
