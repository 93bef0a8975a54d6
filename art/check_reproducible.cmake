# Runs the picture generator twice, in two time zones, and fails unless both runs wrote the same
# files with the same bytes: the built-in pictures, the theme archives and the icons must not
# depend on the moment, the machine's time zone or anything else that changes between builds.
#
#   cmake -DGENERATOR=<quill_draw_pictures> -DWORK=<scratch folder> -P check_reproducible.cmake
file(REMOVE_RECURSE ${WORK})
foreach(run UTC NZST-12)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TZ=${run} ASAN_OPTIONS=detect_leaks=0
            ${GENERATOR} ${WORK}/${run}/builtin_pictures.cc ${WORK}/${run}/gfx
            ${WORK}/${run}/icons ${WORK}/${run}/pictures
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the generator failed in time zone ${run}: ${status}")
  endif()
endforeach()
file(GLOB_RECURSE first RELATIVE ${WORK}/UTC ${WORK}/UTC/*)
file(GLOB_RECURSE second RELATIVE ${WORK}/NZST-12 ${WORK}/NZST-12/*)
list(SORT first)
list(SORT second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the two runs wrote different files")
endif()
list(LENGTH first count)
if(count LESS 100)
  message(FATAL_ERROR "only ${count} files were written")
endif()
foreach(name ${first})
  file(SHA256 ${WORK}/UTC/${name} a)
  file(SHA256 ${WORK}/NZST-12/${name} b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "${name} differs between the two runs")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
message(STATUS "${count} files, the same bytes in both runs")
