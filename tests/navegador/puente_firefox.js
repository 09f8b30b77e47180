// SPDX-License-Identifier: MIT
// Drives Firefox through WebDriver BiDi with puppeteer-core, for
// navegador.py: it reads one request a line on standard input, a JSON
// object {id, op, ...}, and answers each on standard output with
// {id, valor} or {id, error, tipo}. It owns the browser, its one page and
// the elements it has handed out, which it names by number.
//
//   node puente_firefox.js FIREFOX ANCHO ALTO CON_GUION PERFIL
//
// NODE_PATH must reach puppeteer-core.
'use strict';

const readline = require('readline');
const puppeteer = require('puppeteer-core');

const [firefox, ancho, alto, conGuion, perfil] = process.argv.slice(2);

// Selenium's codes for the keys the tests press, as puppeteer names them.
const TECLAS = {
  '\ue003': 'Backspace', '\ue004': 'Tab', '\ue006': 'Enter', '\ue007': 'Enter',
  '\ue00c': 'Escape', '\ue00d': ' ', '\ue00e': 'PageUp', '\ue00f': 'PageDown',
  '\ue010': 'End', '\ue011': 'Home', '\ue012': 'ArrowLeft', '\ue013': 'ArrowUp',
  '\ue014': 'ArrowRight', '\ue015': 'ArrowDown', '\ue017': 'Delete', '\n': 'Enter',
};

let navegador = null;
let pagina = null;
let marco = null;  // the frame the requests go to
const elementos = new Map();
let siguiente = 1;
let raton = {x: 0, y: 0};
const consola = [];
let dialogo = null;

function registrar(handle) {
  const id = siguiente++;
  elementos.set(id, handle);
  return {elemento: id};
}

function elemento(ref) {
  const h = elementos.get(ref.elemento);
  if (!h) throw Object.assign(new Error('no such element'), {tipo: 'stale'});
  return h;
}

// Arguments from Python: an element's reference becomes its handle.
function argumento(v) {
  if (v && typeof v === 'object' && !Array.isArray(v) && 'elemento' in v) {
    return elemento(v);
  }
  return v;
}

// The function the page runs for a script of Selenium's execute_script:
// its body gets `arguments`, and what it returns comes back as JSON, an
// element or a list of elements.
function envoltura(cuerpo, asincrono) {
  const convertir = `
    const esElemento = x => x instanceof Element;
    if (esElemento(v)) return {uno: v};
    if (Array.isArray(v) && v.length > 0 && v.every(esElemento)) return {varios: v};
    return {json: JSON.stringify(v === undefined ? null : v)};`;
  const texto = asincrono
    ? `(function () {
         const a = Array.from(arguments);
         return new Promise(listo => {
           a.push(listo);
           (function () { ${cuerpo}\n }).apply(null, a);
         }).then(v => { ${convertir} });
       })`
    : `(function () {
         const v = (function () { ${cuerpo}\n }).apply(null, arguments);
         ${convertir}
       })`;
  // Built here, in node: the page's own policy may forbid eval.
  return new Function('return ' + texto)();
}

async function valor(h) {
  const json = await h.evaluate(r => r.json);
  if (json !== undefined) return JSON.parse(json);
  const uno = await h.evaluateHandle(r => r.uno);
  if (await uno.evaluate(x => x !== undefined)) return registrar(uno);
  const varios = await h.getProperty('varios');
  const lista = [];
  for (const [, e] of await varios.getProperties()) lista.push(registrar(e));
  return lista;
}

// The elements under `raiz` (the document when null) that `selector`
// finds, found by the page's own querySelectorAll: puppeteer's queries
// need the page's scripts on.
async function buscar(raiz, por, que, todos) {
  let selector = que;
  if (por === 'id') selector = '#' + que.replace(/([^\w-])/g, '\\$1');
  else if (por !== 'css selector' && por !== 'tag name') {
    throw new Error('unsupported locator ' + por);
  }
  const lista = await marco.evaluateHandle(
      (r, s) => Array.from((r || document).querySelectorAll(s)), raiz, selector);
  const hallados = [];
  for (const [, e] of await lista.getProperties()) hallados.push(registrar(e));
  if (todos) return hallados;
  if (hallados.length === 0) {
    throw Object.assign(new Error('no element ' + por + ' ' + que), {tipo: 'nosuch'});
  }
  return hallados[0];
}

// Presses each key of each string in turn; Shift ('\ue008') is held from
// where it stands to the end of its string, as Selenium's send_keys holds
// it.
async function pulsar(teclas) {
  for (const t of teclas) {
    let mayusculas = false;
    for (const c of Array.from(t)) {
      if (c === '\ue008') {
        await pagina.keyboard.down('Shift');
        mayusculas = true;
      } else {
        await pagina.keyboard.press(TECLAS[c] || c);
      }
    }
    if (mayusculas) {
      await pagina.keyboard.up('Shift');
    }
  }
}

const operaciones = {
  async get({url}) {
    marco = pagina.mainFrame();
    await pagina.goto(url, {waitUntil: 'load'});
    elementos.clear();
    marco = pagina.mainFrame();
  },
  async url() { return await pagina.mainFrame().evaluate(() => location.href); },
  async atras() { await pagina.goBack(); },
  async adelante() { await pagina.goForward(); },
  async script({cuerpo, argumentos, asincrono}) {
    const h = await marco.evaluateHandle(envoltura(cuerpo, asincrono),
                                         ...argumentos.map(argumento));
    return await valor(h);
  },
  async buscar({raiz, por, que, todos}) {
    return await buscar(raiz ? elemento(raiz) : null, por, que, todos);
  },
  async clic({e}) { await elemento(e).click(); },
  async escribir({e, texto}) {
    const h = elemento(e);
    await h.focus();
    let trozo = '';
    for (const c of Array.from(texto)) {
      if (TECLAS[c]) {
        if (trozo) await pagina.keyboard.type(trozo);
        trozo = '';
        await pagina.keyboard.press(TECLAS[c]);
      } else {
        trozo += c;
      }
    }
    if (trozo) await pagina.keyboard.type(trozo);
  },
  async teclas({teclas}) { await pulsar(teclas); },
  async mover({dx, dy}) {
    raton = {x: raton.x + dx, y: raton.y + dy};
    await pagina.mouse.move(raton.x, raton.y);
  },
  async sobre({e}) {
    const caja = await elemento(e).boundingBox();
    raton = {x: caja.x + caja.width / 2, y: caja.y + caja.height / 2};
    await pagina.mouse.move(raton.x, raton.y);
  },
  async captura({e}) {
    const datos = e ? await elemento(e).screenshot()
                    : await pagina.screenshot();
    return Buffer.from(datos).toString('base64');
  },
  async ventana({ancho, alto, escala}) {
    await pagina.setViewport({width: ancho, height: alto, deviceScaleFactor: escala});
  },
  async marco({indice, e}) {
    if (e) {
      marco = await elemento(e).contentFrame();
    } else {
      marco = marco.childFrames()[indice];
    }
    if (!marco) throw Object.assign(new Error('no such frame'), {tipo: 'nosuchframe'});
  },
  async principal() { marco = pagina.mainFrame(); },
  async aviso() {
    if (!dialogo) throw Object.assign(new Error('no alert'), {tipo: 'noalert'});
    return dialogo.message();
  },
  async errores() { return consola.splice(0); },
  async pdf({ancho, alto}) {
    const datos = await pagina.pdf({width: ancho + 'in', height: alto + 'in'});
    return Buffer.from(datos).toString('base64');
  },
  async cerrar() {
    await navegador.close();
    navegador = null;
  },
};

async function empezar() {
  navegador = await puppeteer.launch({
    browser: 'firefox', executablePath: firefox, headless: true,
    userDataDir: perfil,
    extraPrefsFirefox: {
      'javascript.enabled': conGuion === '1',
      // The page's fonts and layout as a fresh profile has them, with no
      // smooth scrolling, whose animation a test would have to wait out.
      'general.smoothScroll': false,
    },
  });
  pagina = (await navegador.pages())[0] || await navegador.newPage();
  // The first page does not take the default viewport.
  await pagina.setViewport({width: Number(ancho), height: Number(alto)});
  marco = pagina.mainFrame();
  pagina.on('console', m => {
    if (m.type() === 'error') consola.push({level: 'SEVERE', message: m.text()});
  });
  pagina.on('pageerror', e => consola.push({level: 'SEVERE', message: String(e)}));
  // An alert is left open, so that a test can see it was raised.
  pagina.on('dialog', d => { dialogo = d; });
}

const respuestas = readline.createInterface({input: process.stdin});
let cola = empezar().then(() => process.stdout.write(JSON.stringify({id: 0}) + '\n'),
                          e => {
                            process.stdout.write(JSON.stringify(
                                {id: 0, error: String(e.stack || e)}) + '\n');
                            process.exit(1);
                          });
// One request at a time, in the order they come.
respuestas.on('line', linea => {
  cola = cola.then(async () => {
    const pedido = JSON.parse(linea);
    let respuesta;
    try {
      respuesta = {id: pedido.id, valor: await operaciones[pedido.op](pedido)};
    } catch (e) {
      respuesta = {id: pedido.id, error: String(e.message || e), tipo: e.tipo || 'error'};
    }
    process.stdout.write(JSON.stringify(respuesta) + '\n');
    if (pedido.op === 'cerrar') process.exit(0);
  });
});
respuestas.on('close', () => {
  cola.then(() => navegador && navegador.close()).then(() => process.exit(0));
});
