#include "my_standards/libraries/susi0_vectorlib.h"

#include <cstddef>
#include <new>

#include "hostsdk/hs_plugin.h"
#include "my_standards/core/susi0_alloc.h"

namespace {

// Fixed site number the host's allocation records show for these vectors.
constexpr LONG kVectorAllocSite = 18677;

// Must outlive its installation: the host keeps a pointer to it.
My1DVectorLib my1dvector_library;
// The library record the client found last.
HostLibrary* my1dvector_library_cache = nullptr;

}  // namespace

iMy1DVector* iMy1DVector::Alloc() { return new (std::nothrow, kVectorAllocSite, __FILE__) iMy1DVector(); }

void iMy1DVector::Free(iMy1DVector*& v) {
  delete v;
  v = nullptr;
}

Bool RegisterMy1DVectorLib() {
  my1dvector_library.GetX = &iMy1DVector::GetX;
  my1dvector_library.SetX = &iMy1DVector::SetX;
  my1dvector_library.Alloc = &iMy1DVector::Alloc;
  my1dvector_library.Free = &iMy1DVector::Free;
  return InstallLibrary(ID_MY1DVECTOR_LIB, &my1dvector_library.header, MY1DVECTOR_LIB_VERSION,
                        static_cast<LONG>(sizeof my1dvector_library));
}

My1DVectorLib* CheckMy1DVectorLib(LONG offset) {
  // The header opens the record, so the two addresses are one.
  return reinterpret_cast<My1DVectorLib*>(CheckLib(ID_MY1DVECTOR_LIB, offset, &my1dvector_library_cache));
}

My1DVector* My1DVector::Alloc() {
  const My1DVectorLib* lib = CheckMy1DVectorLib(offsetof(My1DVectorLib, Alloc));
  return (lib && lib->Alloc) ? lib->Alloc() : nullptr;
}

void My1DVector::Free(My1DVector*& v) {
  const My1DVectorLib* lib = CheckMy1DVectorLib(offsetof(My1DVectorLib, Free));
  if (!lib || !lib->Free) return;
  iMy1DVector* copy = static_cast<iMy1DVector*>(v);
  lib->Free(copy);
  v = nullptr;
}

Real My1DVector::GetX() const {
  const My1DVectorLib* lib = CheckMy1DVectorLib(offsetof(My1DVectorLib, GetX));
  return (lib && lib->GetX) ? (static_cast<const iMy1DVector*>(this)->*(lib->GetX))() : 0.0;
}

void My1DVector::SetX(Real x) {
  const My1DVectorLib* lib = CheckMy1DVectorLib(offsetof(My1DVectorLib, SetX));
  if (lib && lib->SetX) (static_cast<iMy1DVector*>(this)->*(lib->SetX))(x);
}
