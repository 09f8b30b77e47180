#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The licence: LICENSE holds the MIT licence, and every source file of the
# project names it in its first three lines.
#   licencia.sh SOURCE_DIR
set -euo pipefail
raiz=$1
grep -qx 'MIT License' "$raiz/LICENSE" || {
  echo "LICENSE is not the MIT licence"
  exit 1
}
faltan=0
while IFS= read -r -d '' archivo; do
  if ! head -n 3 "$archivo" | grep -q 'SPDX-License-Identifier: MIT'; then
    echo "no licence line in ${archivo#"$raiz"/}"
    faltan=1
  fi
done < <(find "$raiz" \( -path "$raiz/build*" -o -path "$raiz/.git" \) -prune \
  -o -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.js' -o -name '*.css' \
  -o -name '*.py' -o -name '*.sh' -o -name '*.cmake' -o -name '*.in' \
  -o -name '*.gdb' -o -name '*.html' -o -name CMakeLists.txt \
  -o -path "$raiz/.ci/run" \) -print0)
exit "$faltan"
