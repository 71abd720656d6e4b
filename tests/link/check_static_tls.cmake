# The module's per-thread state lives in the static TLS block: its code never
# calls __tls_get_addr. A dynamic TLS block would be looked up on every access
# and would stay registered with the thread after the host unloads the
# module, where the sanitizer's exit scan has tripped over it.
#   cmake -DNM=... -DMODULE=... -P check_static_tls.cmake
foreach(var NM MODULE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_static_tls: ${var} not set")
  endif()
endforeach()

execute_process(COMMAND ${NM} -D --undefined-only ${MODULE}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} ${MODULE} failed:\n${err}")
endif()
if(out MATCHES "__tls_get_addr")
  message(FATAL_ERROR "the module reaches thread-local state through __tls_get_addr: "
                      "declare it [[gnu::tls_model(\"initial-exec\")]]")
endif()
message(STATUS "module: thread-local state in the static TLS block")
