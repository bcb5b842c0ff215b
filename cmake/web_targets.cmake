# SPDX-License-Identifier: MIT
# The web build's two programs, linked from the same objects: the page (outpost.js + .wasm + .data,
# shown by web/index.html) and a node program on the real file system that runs the scenarios.
# Both link the GL code (the node program never opens a window), so both name WebGL2.
set(O17_WEB_COMMON_LINK -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8MB -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# The page: WebGL2 only, the store on IndexedDB, the game's data in one preloaded package.
target_link_options(outpost PRIVATE ${O17_WEB_COMMON_LINK} -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js
  -sEXPORTED_FUNCTIONS=[_main,_o17_status] -sEXPORTED_RUNTIME_METHODS=[ccall,ENV]
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scenes@/scenes" "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config@/config"
  "SHELL:--preload-file ${O17_DEJAVU_SANS}@/fonts/DejaVuSans.ttf")
set_target_properties(outpost PROPERTIES SUFFIX ".js")
# The package is made at link time: an edited scene or string table links the page again.
file(GLOB_RECURSE O17_WEB_PACKAGED CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/* ${CMAKE_SOURCE_DIR}/config/*)
set_property(TARGET outpost APPEND PROPERTY LINK_DEPENDS ${O17_WEB_PACKAGED})

add_executable(outpost_node app/main.cpp)
target_compile_options(outpost_node PRIVATE ${O17_WARNINGS})
target_link_libraries(outpost_node PRIVATE o17_app)
target_link_options(outpost_node PRIVATE ${O17_WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
set_target_properties(outpost_node PROPERTIES SUFFIX ".js")

# The page itself and its script, beside the program.
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)

# The whole-game scenarios on the node program, as the native build runs them.
enable_testing()
set(O17_NODE node --no-experimental-fetch)
file(GLOB O17_SCENARIOS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.scn)
foreach(scn ${O17_SCENARIOS})
  get_filename_component(scn_name ${scn} NAME_WE)
  add_test(NAME web.scenario.${scn_name} COMMAND ${O17_NODE} $<TARGET_FILE:outpost_node> scenario ${scn}
           --scenes ${CMAKE_SOURCE_DIR}/scenes WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(web.scenario.${scn_name} PROPERTIES TIMEOUT 300)
endforeach()

# The same seed plays the same game here and natively (the release build, when there is one): a
# mission won, a survival stretch and the 256-soldier battle end in the same state.
set(O17_NATIVE_OUTPOST ${CMAKE_SOURCE_DIR}/build/release/outpost CACHE FILEPATH "The native game the web build is compared with")
set(O17_SAME_STATE_RUNS "level_1|--level 1 --bot" "level_3|--level 3 --bot --seed 11 --frames 6000"
  "level_17|--level 17 --bot --frames 1500" "battle|--battle 256 --frames 600")
foreach(run ${O17_SAME_STATE_RUNS})
  string(REPLACE "|" ";" run ${run})
  list(GET run 0 run_name)
  list(GET run 1 run_args)
  separate_arguments(run_args)
  add_test(NAME web.same_state.${run_name} COMMAND ${CMAKE_SOURCE_DIR}/tests/web/same_state.sh ${O17_NATIVE_OUTPOST}
           $<TARGET_FILE:outpost_node> ${run_args} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(web.same_state.${run_name} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
endforeach()

# The page on a phone: Debian's chromium through playwright-core (scripts/setup-web installs both).
add_test(NAME web.phone COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/phone_test.mjs ${CMAKE_BINARY_DIR}
         ${CMAKE_SOURCE_DIR}/build/web-tools ${CMAKE_SOURCE_DIR}/build/web-test)
set_tests_properties(web.phone PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
