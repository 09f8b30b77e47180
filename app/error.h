// SPDX-License-Identifier: MIT
// What the tracer throws: one kind of error, which the run says as it says
// every message and ends with the status it gives.
#ifndef LISTAS_APP_ERROR_H
#define LISTAS_APP_ERROR_H

#include <stdexcept>
#include <string>

namespace traza {

// Something that stops a run. Every exception the tracer throws is one; the
// run catches it, says mensaje() after "listas-traza: " and gives estado().
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  // What the run says: what() itself unless the kind of error words it.
  virtual std::string mensaje() const { return what(); }

  // The exit status of a run that stops on it.
  virtual int estado() const { return 2; }
};

// The tracer's own fault, never the input's: no input, valid or not, leads to
// it. what() says what went wrong; the run says "error interno: " and it,
// with status 3.
class ErrorInterno : public Error {
 public:
  using Error::Error;

  std::string mensaje() const override {
    return "error interno: " + std::string(what());
  }
  int estado() const override { return 3; }
};

}  // namespace traza

#endif  // LISTAS_APP_ERROR_H
