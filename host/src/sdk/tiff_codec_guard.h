// libtiff's decoders, set up so that an allocation refused while one of them
// is made ready fails the file's opening instead of leaving libtiff to read a
// table it lost.
#pragma once

namespace hostimpl {

// Puts every decoder libtiff has behind a check of its set-up, once for the
// process; the same answer from then on. False while that could not be done
// (no memory): a file must then not be handed to libtiff.
bool GuardTiffCodecs();

}  // namespace hostimpl
