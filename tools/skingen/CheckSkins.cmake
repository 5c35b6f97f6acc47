# Paints every skin again into a scratch folder and fails when the set of files or any byte
# differs from the committed assets/textures/skins. Run by ctest as skingen_reproduces_assets.
#   cmake -DSKINGEN=skingen -DROSTER=content/characters.json -DSCRATCH=folder -DASSETS=assets
#         -P CheckSkins.cmake
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${SKINGEN} ${ROSTER} ${SCRATCH} RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "skingen failed (${status})")
endif()
set(fix "run: build/tools/skingen/skingen content/characters.json assets")
file(GLOB made RELATIVE ${SCRATCH}/textures/skins ${SCRATCH}/textures/skins/*.png)
file(GLOB committed RELATIVE ${ASSETS}/textures/skins ${ASSETS}/textures/skins/*.png)
list(SORT made)
list(SORT committed)
if(NOT made STREQUAL committed)
  message(FATAL_ERROR "skingen makes [${made}] but assets/textures/skins holds [${committed}]; ${fix}")
endif()
foreach(name ${made})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/textures/skins/${name}
                          ${ASSETS}/textures/skins/${name} RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "assets/textures/skins/${name} is not what skingen makes now; ${fix}")
  endif()
endforeach()
