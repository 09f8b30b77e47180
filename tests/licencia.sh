#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The licence: LICENSE holds the MIT licence, and every source file git
# tracks names it in its first three lines. Build trees, wherever they are and
# whatever their name, hold no tracked file. Outside a git checkout (a source
# archive) there is no list of the project's files, and the test is skipped.
#   licencia.sh SOURCE_DIR
set -euo pipefail
raiz=$1
grep -qx 'MIT License' "$raiz/LICENSE" || {
  echo "LICENSE is not the MIT licence"
  exit 1
}
if ! git -C "$raiz" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "SKIPPED: $raiz is not a git checkout, so its source files are not known"
  exit 77
fi
faltan=0
while IFS= read -r -d '' archivo; do
  # A tracked file deleted and not yet committed has nothing to check.
  [ -f "$raiz/$archivo" ] || continue
  if ! head -n 3 "$raiz/$archivo" | grep -q 'SPDX-License-Identifier: MIT'; then
    echo "no licence line in $archivo"
    faltan=1
  fi
done < <(git -C "$raiz" ls-files -z -- '*.h' '*.cpp' '*.js' '*.css' '*.py' \
  '*.sh' '*.cmake' '*.in' '*.gdb' '*.html' '*CMakeLists.txt' .ci/run)
exit "$faltan"
