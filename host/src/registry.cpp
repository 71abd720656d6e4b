// The log of every registration a module makes, in order.
#include "hostctl/host.h"

namespace hostctl {
namespace {
std::vector<RegistrationRecord>& Log() {
  static std::vector<RegistrationRecord> log;
  return log;
}
}  // namespace

const std::vector<RegistrationRecord>& Registrations() { return Log(); }
void ClearRegistrations() { Log().clear(); }

}  // namespace hostctl
