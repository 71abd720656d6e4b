# The module's per-thread state lives in the static TLS block: its code never
# calls __tls_get_addr. A dynamic TLS block would be looked up on every access
# and would stay registered with the thread after the host unloads the
# module, where the sanitizer's exit scan has tripped over it.
#   cmake -DNM=... -DMODULE=... -P check_static_tls.cmake
include(${CMAKE_CURRENT_LIST_DIR}/nm_checks.cmake)
require_variables(check_static_tls NM MODULE)

run_nm(out -D --undefined-only ${MODULE})
if(out MATCHES "__tls_get_addr")
  message(FATAL_ERROR "the module reaches thread-local state through __tls_get_addr: "
                      "declare it [[gnu::tls_model(\"initial-exec\")]]")
endif()
message(STATUS "module: thread-local state in the static TLS block")
