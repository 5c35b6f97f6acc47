# Makes every sound again into a scratch folder and fails when the set of files or any byte
# differs from the committed assets/sounds: the committed sounds are always what soundgen
# makes today. Run by ctest as soundgen_reproduces_assets.
#   cmake -DSOUNDGEN=path/to/soundgen -DSCRATCH=folder -DASSETS=assets/sounds -P CheckAssets.cmake
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${SOUNDGEN} ${SCRATCH} RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "soundgen failed (${status})")
endif()
file(GLOB made RELATIVE ${SCRATCH} ${SCRATCH}/*.wav)
file(GLOB committed RELATIVE ${ASSETS} ${ASSETS}/*.wav)
list(SORT made)
list(SORT committed)
if(NOT made STREQUAL committed)
  message(FATAL_ERROR "soundgen makes [${made}] but assets/sounds holds [${committed}]; "
                      "run: build/tools/soundgen/soundgen assets/sounds")
endif()
foreach(name ${made})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${name} ${ASSETS}/${name}
                  RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "assets/sounds/${name} is not what soundgen makes now; "
                        "run: build/tools/soundgen/soundgen assets/sounds")
  endif()
endforeach()
