// SPDX-License-Identifier: MIT
// The state of the listas-traza page's view: the steps the document holds,
// what the page says of each (its stops, their numbers in the walk, its
// texts), and the step and the stop on show, which presentacion.js sets.
// A step's drawings are put in the first time they are needed. It shows
// nothing itself. Part of the page's script (see pagina.js), written with
// it inside a CDATA section, so it never holds the three characters that
// end one.
var listasEstado = (function () {
  'use strict';

  // The number in its walk of each stop listed in `ol` (a step's
  // ol.marcos), in order, from 1: a mark of stops left out, "… 168
  // paradas …", stands for that many.
  function numerosDeParadas(ol) {
    var v = [];
    var k = 0;
    Array.prototype.forEach.call(ol ? ol.children : [], function (li) {
      if (li.hasAttribute('data-linea')) {
        v.push(++k);
      } else {
        k += parseInt(li.textContent.replace(/[^0-9]/g, ''), 10) || 0;
      }
    });
    return v;
  }

  // The count a mark of things left out stands for: "… 1.234 nodos …".
  function cuentaDe(marca) {
    return parseInt(marca.replace(/[^0-9]/g, ''), 10) || 0;
  }

  // The place on its chain of node g of a drawing, from 1: the nodes
  // before it, and the nodes the marks before it stand for.
  function lugarDe(g) {
    var lugar = 1;
    var v = g.parentNode.querySelectorAll(':scope > g.n, :scope > g.elididos');
    for (var j = 0; j < v.length && v[j] !== g; ++j) {
      lugar += v[j].classList.contains('n') ? 1 : cuentaDe(v[j].textContent);
    }
    return String(lugar);
  }

  // The steps the document holds now, none on show yet. `dibujos(i)`, when
  // given, is the markup of step i's drawings, for a page that keeps them
  // out of its noscript elements.
  function nuevo(dibujos) {
    var pasos = document.querySelectorAll('section.paso');

    // Draws step i's chain and the chain before it, which is the drawing
    // of the step before.
    function dibujar(i) {
      poner(i);
      cadenaAntes(i);
    }

    // Puts in step i's list of stops and the drawing of its chain, which
    // the page holds as text inside a noscript element while a script runs
    // (a page read as XML holds them as elements), so that the steps not on
    // show cost nothing to open.
    function poner(i) {
      var ns = pasos[i].querySelector('noscript.dibujos');
      if (ns) {
        var div = document.createElement('div');
        div.className = 'dibujos';
        if (dibujos) {
          div.innerHTML = dibujos(i);
        } else if (ns.firstElementChild) {
          while (ns.firstChild) {
            div.appendChild(ns.firstChild);
          }
        } else {
          div.innerHTML = ns.textContent;
        }
        ns.parentNode.replaceChild(div, ns);
        ponerGrupos(i);
      }
    }

    // Makes the group of pointers of each stop of step i listed, from what
    // its item says of them (data-p: "d-pp:3" is the piece #d-pp in slot
    // 3, ":fin" on the null mark, "d-pp:suelto" on the node released, not
    // yet freed, ":liberado" once freed), in the drawing of the chain the
    // stop stands on.
    function ponerGrupos(i) {
      var svg = 'http://www.w3.org/2000/svg';
      var antes = pasos[i].querySelector('svg.antes');
      var despues = pasos[i].querySelector('svg.despues');
      Array.prototype.forEach.call(frases(i), function (li) {
        var g = document.createElementNS(svg, 'g');
        g.setAttribute('class', 'marco');
        (li.getAttribute('data-p') || '').split(' ').forEach(function (t) {
          if (t === '') {
            return;
          }
          var partes = t.split(':');
          var u = document.createElementNS(svg, 'use');
          u.setAttribute('href', '#' + partes[0]);
          if (partes[1] === 'suelto' || partes[1] === 'liberado') {
            u.setAttribute('class', 'suelto');
          } else if (partes[1] !== undefined) {
            u.setAttribute('class', 's' + partes[1] + (partes[2] ? ' fin' : ''));
          }
          g.appendChild(u);
        });
        (li.classList.contains('tras') ? despues : antes).appendChild(g);
      });
    }

    // Puts in step i's drawing of the chain before it, which holds only
    // the stops of its walk on that chain, the chain itself: a copy of the
    // drawing of the step before (of the chain the page starts on, for the
    // first), without the marks of what that step changed nor its stops.
    function cadenaAntes(i) {
      var antes = pasos[i].querySelector('svg.antes');
      if (!antes || antes.hasAttribute('data-cadena')) {
        return;
      }
      var previa;
      if (i > 0) {
        poner(i - 1);
        previa = pasos[i - 1].querySelector('svg.despues');
      } else {
        previa = pasos[0].querySelector('svg.inicial');
      }
      if (!previa) {
        return;
      }
      var copia = previa.cloneNode(true);
      Array.prototype.forEach.call(copia.querySelectorAll('.efecto, g.marco'),
          function (e) { e.parentNode.removeChild(e); });
      Array.prototype.forEach.call(copia.querySelectorAll('g.n'), function (g) {
        g.classList.remove('nuevo', 'subida', 'dado');
      });
      var titulo = copia.querySelector('title');
      if (titulo) {
        titulo.id = 'a' + (i + 1);
        titulo.textContent = 'Antes del paso: ' + titulo.textContent;
        antes.setAttribute('aria-labelledby', titulo.id);
      }
      // The style lays it out from its count of slots; the band of the
      // node released is not in it.
      antes.style.setProperty('--n', copia.style.getPropertyValue('--n'));
      var primero = antes.firstChild;
      while (copia.firstChild) {
        antes.insertBefore(copia.firstChild, primero);
      }
      antes.setAttribute('data-cadena', '');
    }

    // Draws every step, as print shows them all.
    function dibujarTodos() {
      for (var i = 0; i < pasos.length; ++i) {
        dibujar(i);
      }
    }

    // The stops step i lists, each an item with its sentence.
    function frases(i) {
      poner(i);
      return pasos[i].querySelectorAll('ol.marcos li[data-linea]');
    }
    // The number in the walk of each stop step i lists, from 1: one after
    // the other, and past a mark as many as it stands for.
    function numeros(i) {
      return numerosDeParadas(pasos[i].querySelector('ol.marcos'));
    }
    function cuantosMarcos(i) {
      return frases(i).length;
    }
    // The stops of step i's walk, listed or not, as a number.
    function paradas(i) {
      return cuantosMarcos(i) > 0 ? parseInt(total(i), 10) : 0;
    }
    // The stop of step i listed for stop m of its walk, from 1: that one,
    // or, for a stop a mark stands for, the first listed after it; 0 for
    // the result, and for a stop past the last one listed.
    function listadaDe(i, m) {
      var v = m > 0 ? numeros(i) : [];
      for (var k = 0; k < v.length; ++k) {
        if (v[k] >= m) {
          return k + 1;
        }
      }
      return 0;
    }
    // How many stops the walk of step i makes, listed or not.
    function total(i) {
      return pasos[i].querySelector('ol.marcos').getAttribute('data-marcos');
    }
    // The groups of pointers of step i's stops, in order: those on the
    // chain before it, then those on the chain after it.
    function grupos(i) {
      return pasos[i].querySelectorAll('svg.antes g.marco, svg.despues g.marco');
    }
    // The text of the element of step i that `selector` picks, or ''.
    function textoDe(i, selector) {
      var e = pasos[i].querySelector(selector);
      return e ? e.textContent : '';
    }

    return {
      pasos: pasos,
      // Each step's item in the list of steps.
      entradas: document.querySelectorAll('#indice a'),
      n: pasos.length,
      actual: -1,  // the step on show, from 0; -1 before the first is shown
      marco: 0,  // the stop on show, from 1; 0 for the step's result
      dibujar: dibujar,
      dibujarTodos: dibujarTodos,
      frases: frases,
      numeros: numeros,
      cuantosMarcos: cuantosMarcos,
      paradas: paradas,
      listadaDe: listadaDe,
      total: total,
      grupos: grupos,
      textoDe: textoDe,
      lugarDe: lugarDe,
    };
  }

  return {nuevo: nuevo, numerosDeParadas: numerosDeParadas};
})();

if (typeof module !== 'undefined') {
  module.exports = listasEstado;
}
