# SPDX-License-Identifier: MIT
# Commands for gdb -batch on programa, with listas_gdb.py already sourced.
# prueba.sh compares what they write between the two marker lines with
# esperado.txt; the lists are described in programa.cpp. gdb stops reading
# this file at the first command that fails, and the lines missing then fail
# the comparison.
set pagination off
set width 0
set confirm off
break parar
run
up
echo === printer output ===\n
echo # 3, 2, 1 with q null\n
print l1
echo # q on the fourth node\n
print l2
echo # an empty list\n
print vacia
echo # a chain made circular\n
print circular
echo # a link to unmapped memory\n
print rota
echo # through a const pointer\n
print *(const Lista *) &l1
echo # nodes, the last one linked to unmapped memory\n
print *ocho
print *l1.raiz
print *ocho->prox
print *roto
# gdb writes "..." once it has printed as many children as the limit, even
# when no node follows: the 3-node list under a limit of 3.
echo # print elements cuts the children; q is sought among as many nodes\n
set print elements 4
print l2
set print elements 3
print l1
set print elements 2
set var l1.q = (Nodo *) 0x20
print l1
echo # q outside the chain\n
set print elements 200
print l1
set var vacia.q = (Nodo *) 0x20
print vacia
set var l1.q = 0
set var vacia.q = 0
echo # a cycle with no limit at all\n
set print elements unlimited
print circular
set print elements 200
echo # print pretty, then print array as well\n
set print pretty on
print l2
print vacia
print *ocho
set print array on
print l1
echo # the node q stands on, read through the pointer itself\n
print *l2.q
echo === end ===\n
