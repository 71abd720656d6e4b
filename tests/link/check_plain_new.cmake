# Module code never calls the plain (throwing, here aborting) operator new or
# new[]: it allocates with the nothrow forms, through its own allocator or
# through the host's SDK. Lists the undefined symbols of the module's
# libraries and fails on any plain form, aligned or not.
#   cmake -DNM=... -DLIBRARIES="a;b" -P check_plain_new.cmake
cmake_policy(SET CMP0057 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/nm_checks.cmake)
require_variables(check_plain_new NM LIBRARIES)

# operator new(size_t), new[](size_t) and their std::align_val_t forms; the
# nothrow forms end in RKSt9nothrow_t and are allowed.
set(plain_forms _Znwm _Znam _ZnwmSt11align_val_t _ZnamSt11align_val_t)
set(found "")
foreach(library IN LISTS LIBRARIES)
  run_nm(out -A --undefined-only ${library})
  string(REPLACE "\n" ";" lines "${out}")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "[^ ]+$" symbol "${line}")
    if(symbol IN_LIST plain_forms)
      # The member of the archive that calls it: "library:member: U symbol".
      string(REGEX REPLACE " +U [^ ]+$" "" where "${line}")
      list(APPEND found "${where} calls ${symbol}")
    endif()
  endforeach()
endforeach()
fail_on_found(found "module objects call the plain operator new")
message(STATUS "module: no plain operator new")
