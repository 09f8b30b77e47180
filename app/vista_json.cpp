#include "vista_json.h"

#include <cerrno>
#include <optional>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

Json lugar(Lugar en) { return en ? Json(*en) : Json(nullptr); }

Json nodo(const NodoVisto& n) {
  return {{"posicion", n.posicion}, {"info", n.info}, {"cuenta", n.cuenta}};
}

// The result, or nothing for the operations that give none.
std::optional<Json> resultado(const Paso& paso) {
  switch (paso.operacion.orden) {
    case Orden::exiOrden:
      return Json(paso.existia == TRUE);
    case Orden::vacia:
      return Json(paso.vacia);
    case Orden::loEncuentro:
    case Orden::loBorramos:
      return paso.dado ? nodo(*paso.dado) : Json(nullptr);
    case Orden::insPrimero:
    case Orden::insUltimo:
    case Orden::imprimir:
      break;
  }
  return std::nullopt;
}

}  // namespace

void escribirJson(const Paso& paso, std::ostream& salida) {
  const Operacion& op = paso.operacion;
  Json j;
  j["linea"] = paso.numero;
  j["texto"] = paso.texto;
  j["orden"] = std::string(nombreOrden(op.orden));
  if (llevaValor(op.orden)) {
    j["x"] = op.x;
  }
  if (op.orden == Orden::imprimir) {
    j["leyenda"] = op.leyenda;
  }
  if (!paso.comentario.empty()) {
    j["comentario"] = paso.comentario;
  }
  if (std::optional<Json> r = resultado(paso)) {
    j["resultado"] = std::move(*r);
  }
  if (op.orden == Orden::imprimir) {
    j["impreso"] = paso.impreso;
  }
  Json cadena = Json::array();
  for (const NodoVisto& n : paso.cadena) {
    cadena.push_back({n.info, n.cuenta});
  }
  j["cadena"] = std::move(cadena);
  j["q"] = lugar(paso.posicionQ);
  j["q_antes"] = lugar(paso.posicionQAntes);
  Json cambios = Json::object();
  if (paso.nuevo) {
    cambios["nuevo"] = *paso.nuevo;
  }
  if (paso.subida) {
    cambios["subida"] = *paso.subida;
  }
  if (paso.enlace) {
    cambios["enlace"] = *paso.enlace;
  }
  if (paso.quitado) {
    cambios["quitado"] = nodo(*paso.quitado);
  }
  j["cambios"] = std::move(cambios);
  const bool exiOrden = op.orden == Orden::exiOrden;
  Json recorrido = Json::array();
  for (const Marco& m : paso.recorrido) {
    const auto puntero = [](const Puntero& p) {
      return p.es == Puntero::Es::nodo ? Json(p.posicion) : Json(nullptr);
    };
    recorrido.push_back({{"fuente", lineaDe(m.sentencia)},
                         {exiOrden ? "p1" : "p", puntero(m.p)},
                         {exiOrden ? "p2" : "q", puntero(m.q)}});
  }
  j["recorrido"] = std::move(recorrido);
  salida << j.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

void VistaJson::paso(const Paso& paso) {
  errno = 0;
  escribirJson(paso, salida);
  if (!salida) {
    throw FalloEscritura(errno);
  }
}

void VistaJson::vaciar() {
  errno = 0;
  salida.flush();
  if (!salida) {
    throw FalloEscritura(errno);
  }
}
