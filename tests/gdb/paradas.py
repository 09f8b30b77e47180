# SPDX-License-Identifier: MIT
# Steps line by line through every marked operation of tests/gdb/paradas,
# as a learner does in a debugger: into loEncuentro where loBorramos calls
# it, over everything else. Prints, for each operation stepped, a line
# "operacion" and then one line a stop: "parada LINE P Q", with the pointers
# p and q (p1 and p2 in exiOrden; q is the list's cursor) as positions in
# the chain as it stands at that stop: n3 for its 3rd node, nulo, quitado
# for a node not in the chain and not freed, liberado once freed, x when the
# stop has no such pointer; and once the operation has returned, "fin Q",
# where q stands then.
import gdb

gdb.execute("set pagination off")
gdb.execute("set confirm off")
OPERACIONES = ["insPrimero", "insUltimo", "exiOrden", "loBorramos",
               "loEncuentro", "vacia"]
# The operations' breakpoints are on only from marcada() to the marked
# operation's first line.
gdb.execute("break marcada", to_string=True)
operaciones = [gdb.Breakpoint("Lista::" + o, internal=True)
               for o in OPERACIONES]


def operacionesActivas(activas):
    for b in operaciones:
        b.enabled = activas


def cadena(lista):
    direcciones = []
    n = lista["raiz"]
    while int(n) != 0 and len(direcciones) < 100000:
        direcciones.append(int(n))
        n = n.dereference()["prox"]
    return direcciones


def lugar(valor, direcciones):
    d = int(valor)
    if d == 0:
        return "nulo"
    if d in direcciones:
        return "n%d" % (direcciones.index(d) + 1)
    # paradas.cpp keeps the last block freed since the operation began.
    if d == int(gdb.parse_and_eval("(unsigned long) liberado")):
        return "liberado"
    return "quitado"


def local(marco, nombre):
    try:
        return marco.read_var(nombre)
    except ValueError:
        return None


def funcion(marco):
    nombre = marco.name() or ""
    return nombre.split("(")[0].split("::")[-1] if nombre.startswith("Lista::") else None


def parada():
    marco = gdb.selected_frame()
    lista = marco.read_var("this").dereference()
    direcciones = cadena(lista)
    f = funcion(marco)
    if f == "exiOrden":
        p, q = local(marco, "p1"), local(marco, "p2")
    else:
        p, q = local(marco, "p"), lista["q"]
    texto = [lugar(v, direcciones) if v is not None else "x" for v in (p, q)]
    linea = marco.find_sal().line
    print("parada %d %s %s" % (linea, texto[0], texto[1]))
    return f, linea


operacionesActivas(False)
gdb.execute("run", to_string=True)
while True:
    try:
        marco = gdb.selected_frame()
    except gdb.error:
        break  # the program has ended
    if funcion(marco) is None:
        # In marcada(): on to the marked operation.
        operacionesActivas(True)
        gdb.execute("continue", to_string=True)
        continue
    operacionesActivas(False)
    print("operacion")
    while True:
        f, linea = parada()
        fuente = marco.find_sal().symtab.fullname()
        with open(fuente) as archivo:
            texto = archivo.read().split("\n")[linea - 1]
        orden = "step" if f == "loBorramos" and "loEncuentro(x)" in texto else "next"
        gdb.execute(orden, to_string=True)
        marco = gdb.selected_frame()
        if funcion(marco) is None:
            lista = marco.read_var("l")
            print("fin %s" % lugar(lista["q"], cadena(lista)))
            break
    gdb.execute("continue", to_string=True)
