# SPDX-License-Identifier: MIT
# The web build's libraries: compiled for WebAssembly by scripts/setup-web from Debian's sources
# into one prefix; OpenAL is the toolchain's own (-lopenal). Header-only libraries (GLM, CLI11,
# nlohmann-json, stb) come from the system's include folder through links made by setup-web.
set(O17_WEB_PREFIX ${CMAKE_SOURCE_DIR}/build/web-deps/prefix CACHE PATH "Prefix of the WebAssembly libraries")
if(NOT EXISTS ${O17_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "The web libraries are missing in ${O17_WEB_PREFIX}: run scripts/setup-web")
endif()
set(P ${O17_WEB_PREFIX})
add_library(o17_web_deps INTERFACE)
target_include_directories(o17_web_deps SYSTEM INTERFACE ${P}/include ${P}/include/bullet ${P}/include/imgui
  ${P}/include/imgui/backends ${P}/include/recastnavigation)
target_link_libraries(o17_web_deps INTERFACE ${P}/lib/libimgui.a ${P}/lib/libSDL2.a ${P}/lib/libBulletDynamics.a
  ${P}/lib/libBulletCollision.a ${P}/lib/libLinearMath.a ${P}/lib/libDetourCrowd.a ${P}/lib/libDetour.a
  ${P}/lib/libRecast.a ${P}/lib/libyaml-cpp.a ${P}/lib/libsqlite3.a ${P}/lib/libstb.a -lopenal)
set(O17_ENGINE_DEPS o17_web_deps)
foreach(header_only glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${header_only} INTERFACE IMPORTED)
  set_target_properties(${header_only} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${P}/include/header-only)
endforeach()
include_directories(SYSTEM ${P}/include/header-only)
# The game catches what yaml-cpp and the command-line parser throw, with WebAssembly's own
# exceptions: emscripten's JavaScript ones send every call that needs a cleanup on unwinding out
# through a JavaScript trampoline and back (a tenth of the battle's time under node).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The toolchain's standard library has only the experimental coroutine header.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/engine/web_compat)
# Clang warns that it takes the experimental traits the header above forwards; they are the same.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_compile_definitions(O17_WEB)
# The game runs on one thread in the browser.
add_library(Threads::Threads INTERFACE IMPORTED)
unset(P)
