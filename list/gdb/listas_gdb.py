# SPDX-License-Identifier: MIT
# gdb pretty-printers for Lista and Nodo (listas/lista.h).
#
# Load them with "source /path/to/listas_gdb.py", or put that line in
# ~/.gdbinit. Then
#   print l     Lista (q -> nodo 2) = {3(1), 2(1), 1(1)}
#   print *p    3(1)
# A node prints as the report writes it, info(cuenta). A list's children are
# its nodes, counted from 1 at raiz, so "set print pretty on" and IDEs that
# drive gdb show them as elements. At most "print elements" nodes are read; a
# cycle or a link to unreadable memory ends the chain with a marker. Fields
# are found by name, never by offset.

import gdb
import gdb.printing


def _limite():
    """gdb's "print elements" limit, or None when it is unlimited."""
    return gdb.parameter("print elements") or None


def _recorrido(p):
    """Walks the chain from the Nodo* p, one step per item.

    Yields ("nodo", address, node) for each node, then at most one of
    ("ciclo", position of the node met again, from 1) or ("ilegible", address
    that cannot be read). Ends at a null link.
    """
    vistos = {}
    while int(p) != 0:
        direccion = int(p)
        if direccion in vistos:
            yield ("ciclo", vistos[direccion])
            return
        try:
            nodo = p.dereference()
            nodo.fetch_lazy()
            prox = nodo["prox"]
        except gdb.MemoryError:
            yield ("ilegible", direccion)
            return
        vistos[direccion] = len(vistos) + 1
        yield ("nodo", direccion, nodo)
        p = prox


def _marca(paso):
    if paso[0] == "ciclo":
        return "<cycle: back to nodo %d>" % paso[1]
    return "<unreadable node at 0x%x>" % paso[1]


class ListaPrinter:
    """Lista: where q stands, and the nodes from raiz as children."""

    def __init__(self, val):
        self.val = val

    def _cursor(self):
        q = int(self.val["q"])
        if q == 0:
            return "q = null"
        limite = _limite()
        leidos = 0
        completo = True
        for paso in _recorrido(self.val["raiz"]):
            if paso[0] == "ilegible":
                completo = False
            if paso[0] != "nodo":
                break
            if leidos == limite:
                completo = False
                break
            leidos += 1
            if paso[1] == q:
                return "q -> nodo %d" % leidos
        if completo:
            return "q -> 0x%x, not in the chain" % q
        return "q -> 0x%x, not among the first %d nodes" % (q, leidos)

    def to_string(self):
        if int(self.val["raiz"]) == 0:
            return "Lista (empty, %s)" % self._cursor()
        return "Lista (%s)" % self._cursor()

    def children(self):
        # gdb stops asking after "print elements" children and writes "...".
        for i, paso in enumerate(_recorrido(self.val["raiz"])):
            if paso[0] == "nodo":
                yield "[%d]" % i, paso[2]
            else:
                yield "[%d]" % i, _marca(paso)

    def display_hint(self):
        return "array"


class NodoPrinter:
    """Nodo: info(cuenta), as the report writes it."""

    def __init__(self, val):
        self.val = val

    def to_string(self):
        return "%d(%d)" % (int(self.val["info"]), int(self.val["cuenta"]))


def _coleccion():
    printers = gdb.printing.RegexpCollectionPrettyPrinter("listas")
    printers.add_printer("Lista", "^Lista$", ListaPrinter)
    printers.add_printer("Nodo", "^Nodo$", NodoPrinter)
    return printers


gdb.printing.register_pretty_printer(gdb.current_objfile(), _coleccion(),
                                     replace=True)
