# Which files of a layer the build compiles on their own, each against the
# layer's include directories alone: every file of the layer's folders,
# whatever its name, that the layer's library does not compile itself. A
# header only a higher layer compiles is then held to its own layer's root,
# and the layer folders hold code only.
include(${CMAKE_CURRENT_LIST_DIR}/include_names.cmake)

# The files of `folders` (under `source_dir`) not among `sources`, relative
# to `source_dir`, in `out_var`. Further arguments go to file(GLOB_RECURSE).
function(vantrel_files_alone source_dir folders sources out_var)
  set(alone "")
  foreach(folder IN LISTS folders)
    vantrel_code_files(${source_dir}/${folder} files links ${ARGN})
    foreach(file IN LISTS files)
      if(NOT file IN_LIST sources)
        file(RELATIVE_PATH name ${source_dir} ${file})
        list(APPEND alone ${name})
      endif()
    endforeach()
  endforeach()
  set(${out_var} "${alone}" PARENT_SCOPE)
endfunction()
