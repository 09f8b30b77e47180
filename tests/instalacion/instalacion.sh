#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The project as it is installed: one case per call, each into a prefix of
# its own under the build tree, removed when the case passes.
#   bash instalacion.sh CASE
# CASE is pkgconfig, paginas, contenido, versiones or desinstalar; the environment gives
# LISTAS_BINARIO (the build tree), LISTAS_CMAKE, LISTAS_README, LISTAS_LICENCIA
# (the licence's source),
# LISTAS_CONSUMIDOR (a C++ program that checks its own output and exits 0),
# LISTAS_VERSION (the project's), LISTAS_CXX, LISTAS_BANDERAS (compile and
# link flags, maybe empty) and the install folders LISTAS_BINDIR,
# LISTAS_LIBDIR, LISTAS_INCLUDEDIR and LISTAS_MANDIR. Status 77 says a tool
# the case needs is missing.
set -euo pipefail

caso="$1"

falla() {
  echo "FAIL: $*" >&2
  exit 1
}

necesita() {
  local herramienta
  for herramienta in "$@"; do
    if ! command -v "$herramienta" >/dev/null; then
      echo "SKIPPED: $herramienta not found"
      exit 77
    fi
  done
}

# Installs the build tree into a fresh prefix, $prefijo, inside a folder of
# the case's own, $trabajo, which stays for a look when the case fails.
instalar() {
  trabajo="$(mktemp -d "$LISTAS_BINARIO/prueba-instalacion-$caso-XXXXXX")"
  trap 'if [ $? -eq 0 ]; then rm -rf "$trabajo"; fi' EXIT
  prefijo="$trabajo/prefijo"
  "$LISTAS_CMAKE" --install "$LISTAS_BINARIO" --prefix "$prefijo" >"$trabajo/instalar.txt" ||
    { cat "$trabajo/instalar.txt" >&2; falla "cmake --install failed"; }
}

# pkg-config, reading the .pc files under the prefix $1 before any other.
pc() {
  local raiz="$1"
  shift
  PKG_CONFIG_PATH="$raiz/$LISTAS_LIBDIR/pkgconfig" pkg-config "$@"
}

# Builds the consumer with the flags pkg-config gives for the prefix $1, as
# the one-line command a user types, and runs it.
compilar_y_correr() {
  local raiz="$1" carpeta="$2"
  local banderas
  banderas="$(pc "$raiz" --cflags --libs listas)" || falla "pkg-config knows no listas under $raiz"
  # shellcheck disable=SC2086 # the flags are words for the compiler
  "$LISTAS_CXX" -std=c++20 "$LISTAS_CONSUMIDOR" $banderas $LISTAS_BANDERAS -o "$carpeta/app" ||
    falla "the consumer does not build with: $banderas"
  "$carpeta/app" >"$carpeta/salida.txt" || falla "the consumer built with pkg-config failed"
}

# The documentation: the README, then the Markdown files of docs/ beside it.
documentacion=("$LISTAS_README" "$(dirname "$LISTAS_README")"/docs/*.md)

# The lines of the fenced block that follows "<!-- prueba: NAME -->" in the
# documentation.
bloque_readme() {
  awk -v marca="<!-- prueba: $1 -->" '
    $0 == marca { visto = 1; next }
    visto == 1 && /^```/ { visto = 2; next }
    visto == 2 && /^```/ { exit }
    visto == 2 { print }' "${documentacion[@]}"
}

# The lines of section $2 (a .SH title) of the man page source $1.
seccion() {
  awk -v titulo=".SH $2" '
    $0 == titulo || $0 == ".SH \"" substr(titulo, 5) "\"" { dentro = 1; next }
    /^\.SH/ { dentro = 0 }
    dentro { print }' "$1"
}

# The tags of the .TP items of section $2 of the man page source $1, as
# plain text: without font macros, quotes, or escapes for the minus sign.
etiquetas() {
  seccion "$1" "$2" | awk '
    previa == ".TP" { print }
    { previa = $0 }' | sed -E 's/^\.[A-Z]+ //; s/\\-/-/g; s/"//g'
}

# The exit statuses given in the lines read on standard input, one per line.
estados() {
  grep -oE 'status [0-9]+' | awk '{ print $2 }' | sort -u
}

case "$caso" in
  pkgconfig)
    necesita pkg-config make
    instalar

    # The file points into this prefix, not at another installed copy.
    incluye="$(pc "$prefijo" --variable=includedir listas)"
    [ "$(realpath "$incluye")" = "$(realpath "$prefijo/$LISTAS_INCLUDEDIR")" ] ||
      falla "includedir is $incluye, not under $prefijo"
    [ -f "$incluye/listas/lista.h" ] || falla "no listas/lista.h under $incluye"
    bibliotecas="$(pc "$prefijo" --variable=libdir listas)"
    [ "$(realpath "$bibliotecas")" = "$(realpath "$prefijo/$LISTAS_LIBDIR")" ] ||
      falla "libdir is $bibliotecas, not under $prefijo"

    mkdir "$trabajo/orden"
    compilar_y_correr "$prefijo" "$trabajo/orden"

    # The README's Makefile, on the same program.
    mkdir "$trabajo/make"
    bloque_readme makefile >"$trabajo/make/Makefile"
    [ -s "$trabajo/make/Makefile" ] || falla "the documentation shows no Makefile after <!-- prueba: makefile -->"
    cp "$LISTAS_CONSUMIDOR" "$trabajo/make/app.cpp"
    PKG_CONFIG_PATH="$prefijo/$LISTAS_LIBDIR/pkgconfig" CXX="$LISTAS_CXX" \
      CXXFLAGS="$LISTAS_BANDERAS" LDFLAGS="$LISTAS_BANDERAS" \
      make -C "$trabajo/make" app || falla "the README's Makefile does not build app"
    "$trabajo/make/app" >/dev/null || falla "the program built by the README's Makefile failed"

    # The prefix can be moved as a whole: the file finds it from where it is.
    mv "$prefijo" "$trabajo/movido"
    mkdir "$trabajo/movido-orden"
    compilar_y_correr "$trabajo/movido" "$trabajo/movido-orden"
    mv "$trabajo/movido" "$prefijo"
    ;;

  paginas)
    necesita man groff
    instalar
    for pagina in listas listas-traza listas-corrige; do
      fuente="$prefijo/$LISTAS_MANDIR/man1/$pagina.1"
      [ -f "$fuente" ] || falla "not installed: $LISTAS_MANDIR/man1/$pagina.1"
      # In a UTF-8 locale and in the C locale, where groff draws in ASCII.
      for local in C.UTF-8 C; do
        LC_ALL=$local groff -man -ww -z "$fuente" 2>"$trabajo/groff.txt" || falla "groff failed on $pagina.1"
        [ ! -s "$trabajo/groff.txt" ] || { cat "$trabajo/groff.txt" >&2; falla "groff warns on $pagina.1 ($local)"; }
        LC_ALL=$local MANWIDTH=80 man --warnings -l "$fuente" >"$trabajo/$pagina.txt" 2>"$trabajo/man.txt" ||
          { cat "$trabajo/man.txt" >&2; falla "man -l failed on $pagina.1"; }
        [ ! -s "$trabajo/man.txt" ] || { cat "$trabajo/man.txt" >&2; falla "man warns on $pagina.1 ($local)"; }
        # The page names its program, and no line is wider than 80 but
        # those that name an installed file, whose path is the prefix's.
        grep -qE "^ +$pagina - " "$trabajo/$pagina.txt" || falla "$pagina.1 renders no NAME line for $pagina"
        ancho="$(grep -vF "$prefijo" "$trabajo/$pagina.txt" | LC_ALL=C.UTF-8 wc -L)"
        [ "$ancho" -le 80 ] || falla "$pagina.1 renders a line of $ancho columns at MANWIDTH=80 ($local)"
      done
    done
    ;;

  contenido)
    instalar
    pagina="$prefijo/$LISTAS_MANDIR/man1/listas-traza.1"
    [ -f "$pagina" ] || falla "not installed: $LISTAS_MANDIR/man1/listas-traza.1"

    # The long options that each program's --help prints are the ones its
    # page describes under OPTIONS, no more and no fewer.
    for programa in listas-traza listas-corrige; do
      "$prefijo/$LISTAS_BINDIR/$programa" --help >"$trabajo/ayuda.txt" || falla "$programa --help failed"
      grep -oE -- '--[a-z][a-z-]*' "$trabajo/ayuda.txt" | sort -u >"$trabajo/opciones-ayuda.txt"
      [ -s "$trabajo/opciones-ayuda.txt" ] || falla "$programa --help prints no long option"
      etiquetas "$prefijo/$LISTAS_MANDIR/man1/$programa.1" OPTIONS | grep -oE -- '--[a-z][a-z-]*' | sort -u >"$trabajo/opciones-pagina.txt"
      diff "$trabajo/opciones-ayuda.txt" "$trabajo/opciones-pagina.txt" >&2 ||
        falla "the long options of $programa --help (<) and of OPTIONS in $programa(1) (>) differ"
    done

    # Each page's EXIT STATUS lists the statuses the documentation gives for
    # its program: listas in the README's sections before the tracer's,
    # listas-traza in the tracer's reference and the pages'.
    for pagina in listas listas-traza; do
      if [ "$pagina" = listas ]; then
        awk '/^## Watching the list step by step$/ { exit } { print }' "$LISTAS_README" |
          estados >"$trabajo/estados-readme.txt"
      else
        docs="$(dirname "$LISTAS_README")/docs"
        cat "$docs/traza.md" "$docs/pagina.md" | estados >"$trabajo/estados-readme.txt"
      fi
      [ -s "$trabajo/estados-readme.txt" ] || falla "the documentation gives no status for $pagina"
      etiquetas "$prefijo/$LISTAS_MANDIR/man1/$pagina.1" 'EXIT STATUS' | sort -u >"$trabajo/estados-pagina.txt"
      diff "$trabajo/estados-readme.txt" "$trabajo/estados-pagina.txt" >&2 ||
        falla "the statuses of $pagina in the documentation (<) and in $pagina(1) (>) differ"
    done

    # The licence is installed as it is, and each page names it, and the
    # example, where this install put them: under the prefix given to
    # cmake --install, not the one configured.
    cmp "$LISTAS_LICENCIA" "$prefijo/share/doc/listas/LICENSE" || falla "share/doc/listas/LICENSE is not the licence"
    for pagina in listas listas-traza; do
      fuente="$prefijo/$LISTAS_MANDIR/man1/$pagina.1"
      for nombrado in share/listas/examples/demo.txt share/doc/listas/LICENSE; do
        [ -f "$prefijo/$nombrado" ] || falla "not installed: $nombrado"
        grep -qF "$prefijo/$nombrado" "$fuente" || falla "$pagina.1 does not name $prefijo/$nombrado"
      done
    done
    ;;

  versiones)
    necesita pkg-config
    instalar
    for programa in listas-traza listas-corrige; do
      esperada="$programa $LISTAS_VERSION"
      dada="$("$prefijo/$LISTAS_BINDIR/$programa" --version)" || falla "$programa --version failed"
      [ "$dada" = "$esperada" ] || falla "$programa --version says '$dada', not '$esperada'"
    done

    dada="$(pc "$prefijo" --modversion listas)"
    [ "$dada" = "$LISTAS_VERSION" ] || falla "pkg-config --modversion listas says '$dada', not '$LISTAS_VERSION'"

    # The CMake package's version file, read as find_package reads it: its
    # version, and whether it takes a request for the same major version and
    # for the next one.
    mayor="${LISTAS_VERSION%%.*}"
    cat >"$trabajo/version.cmake" <<EOF
foreach(pedida ${mayor}.0 $((mayor + 1)).0)
  set(PACKAGE_FIND_VERSION \${pedida})
  string(REPLACE "." ";" partes \${pedida})
  list(GET partes 0 PACKAGE_FIND_VERSION_MAJOR)
  include("$prefijo/$LISTAS_LIBDIR/cmake/listas/listasConfigVersion.cmake")
  message("\${pedida} \${PACKAGE_VERSION} \${PACKAGE_VERSION_COMPATIBLE}")
endforeach()
EOF
    "$LISTAS_CMAKE" -P "$trabajo/version.cmake" >"$trabajo/version.txt" 2>&1 || falla "listasConfigVersion.cmake cannot be read"
    esperado="$(printf '%s\n' "$mayor.0 $LISTAS_VERSION TRUE" "$((mayor + 1)).0 $LISTAS_VERSION FALSE")"
    [ "$(cat "$trabajo/version.txt")" = "$esperado" ] ||
      falla "listasConfigVersion.cmake gives (request, version, compatible): $(cat "$trabajo/version.txt")"

    # The man pages carry it in their footers.
    for pagina in listas listas-traza listas-corrige; do
      grep -qE "^\.TH .* \"listas $LISTAS_VERSION\"" "$prefijo/$LISTAS_MANDIR/man1/$pagina.1" ||
        falla "$pagina.1 does not give listas $LISTAS_VERSION in its .TH line"
    done
    ;;

  desinstalar)
    # The README's command removes what the install put there and the
    # folders it made, and leaves what was there before: a file of the
    # user's, and an empty folder the install used.
    orden='cmake --build build --target uninstall'
    grep -qF -- "$orden" "${documentacion[@]}" || falla "the documentation does not give the uninstall command: $orden"
    trabajo="$(mktemp -d "$LISTAS_BINARIO/prueba-instalacion-$caso-XXXXXX")"
    trap 'if [ $? -eq 0 ]; then rm -rf "$trabajo"; fi' EXIT
    arbol="$trabajo/arbol"
    prefijo="$arbol/prefijo"
    mkdir -p "$prefijo/$LISTAS_MANDIR/man1" "$prefijo/share"
    echo mio >"$prefijo/share/mio.txt"
    ( cd "$arbol" && find . | sort ) >"$trabajo/antes.txt"
    "$LISTAS_CMAKE" --install "$LISTAS_BINARIO" --prefix "$prefijo" >"$trabajo/instalar.txt" ||
      { cat "$trabajo/instalar.txt" >&2; falla "cmake --install failed"; }
    [ -x "$prefijo/$LISTAS_BINDIR/listas-traza" ] || falla "cmake --install put no listas-traza in place"
    "$LISTAS_CMAKE" --build "$LISTAS_BINARIO" --target uninstall >"$trabajo/desinstalar.txt" ||
      { cat "$trabajo/desinstalar.txt" >&2; falla "$orden failed"; }
    ( cd "$arbol" && find . | sort ) >"$trabajo/despues.txt"
    diff "$trabajo/antes.txt" "$trabajo/despues.txt" >&2 ||
      falla "after the uninstall the prefix differs from before the install (< before, > after)"
    # A second install into a prefix that is not there is undone up to the
    # folder that was.
    prefijo="$arbol/otro/a/b"
    "$LISTAS_CMAKE" --install "$LISTAS_BINARIO" --prefix "$prefijo" >"$trabajo/instalar.txt" ||
      falla "cmake --install failed"
    "$LISTAS_CMAKE" --build "$LISTAS_BINARIO" --target uninstall >"$trabajo/desinstalar.txt" ||
      falla "$orden failed"
    [ ! -e "$arbol/otro" ] || { find "$arbol/otro" >&2; falla "the uninstall left folders the install made"; }
    ;;

  *)
    falla "unknown case: $caso"
    ;;
esac
