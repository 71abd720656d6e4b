// A one-dimensional vector offered to other modules as a host function
// library, and the client side that reaches it through the host.
//
// The module holds the library but does not install it at start-up: a client
// call finds it only after RegisterMy1DVectorLib (or another module installing
// a library under the same ID). Without it every client call gives its
// "missing" answer: null, 0.0, or nothing done.
#pragma once

#include <cstddef>

#include "hostsdk/hs_nodedata.h"

inline constexpr LONG ID_MY1DVECTOR_LIB = 1192314641;
inline constexpr LONG MY1DVECTOR_LIB_VERSION = 1000;

// The client's view: only the library makes and releases these.
class My1DVector {
 public:
  // A new vector from the library, or null.
  static My1DVector* Alloc();
  // Hands the vector back to the library and sets the pointer to null; without
  // the library the pointer is left as it is.
  static void Free(My1DVector*& v);
  // x, or 0.0 without the library.
  Real GetX() const;
  // Stores x; nothing without the library.
  void SetX(Real x);

 protected:
  My1DVector() = default;
};

// The library's side: the vector itself.
class iMy1DVector : public My1DVector {
 public:
  // A new vector with every field 0.0, or null when memory runs out.
  static iMy1DVector* Alloc();
  // Deletes a non-null vector and sets the pointer to null.
  static void Free(iMy1DVector*& v);
  Real GetX() const { return x; }
  void SetX(Real v) { x = v; }

  Real x = 0.0;
  Real y = 0.0;  // held for the record's layout, never read
  Real z = 0.0;
};

// The published record: the host's header, then the entries client modules
// address by their offsets.
struct My1DVectorLib {
  HostLibrary header;
  Real (iMy1DVector::*GetX)() const = nullptr;
  void (iMy1DVector::*SetX)(Real) = nullptr;
  iMy1DVector* (*Alloc)() = nullptr;
  void (*Free)(iMy1DVector*&) = nullptr;
};

// Fills the module's record and installs it with the host; the host's answer.
Bool RegisterMy1DVectorLib();
// The installed library when its record holds the entry at `offset`, else
// null. The first answer that finds it is kept in the module's cache.
My1DVectorLib* CheckMy1DVectorLib(LONG offset);
