# SPDX-License-Identifier: MIT
# Desktop integration, made at build time from the files in dist/: the PNG icons and the window's
# icon rendered from the one SVG drawing, the AppStream metainfo, the manual page from --help, and
# where each is installed (under share/ wherever the executable goes).
find_program(RSVG_CONVERT rsvg-convert)
find_program(HELP2MAN help2man)
if(NOT RSVG_CONVERT OR NOT HELP2MAN)
  message(FATAL_ERROR "rsvg-convert (librsvg2-bin) and help2man are needed to build the icons and the "
                      "manual page: scripts/setup installs them")
endif()

set(O17_ICON_SVG ${CMAKE_SOURCE_DIR}/dist/outpost17.svg)
set(O17_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(O17_ICON_FILES)
foreach(size ${O17_ICON_SIZES})
  set(png ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/outpost17.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${O17_ICON_SVG}
    DEPENDS ${O17_ICON_SVG} VERBATIM)
  list(APPEND O17_ICON_FILES ${png})
endforeach()

# The window's icon: the 64 px rendering, compiled into the engine.
set(O17_WINDOW_ICON_CPP ${CMAKE_BINARY_DIR}/generated/window_icon_png.cpp)
set(O17_WINDOW_ICON_PNG ${CMAKE_BINARY_DIR}/icons/hicolor/64x64/apps/outpost17.png)
add_custom_command(OUTPUT ${O17_WINDOW_ICON_CPP}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${O17_WINDOW_ICON_PNG} -DOUTPUT=${O17_WINDOW_ICON_CPP}
          -DSYMBOL=kWindowIconPng -P ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake
  DEPENDS ${O17_WINDOW_ICON_PNG} ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake VERBATIM)
target_sources(o17_engine PRIVATE ${O17_WINDOW_ICON_CPP})
if(EMSCRIPTEN)
  return()  # a page has no desktop files; the icons above only make the window's
endif()

set(O17_APPSTREAM_ID io.github.outpost17.Outpost17)
configure_file(dist/${O17_APPSTREAM_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${O17_APPSTREAM_ID}.metainfo.xml @ONLY)

# The manual page: section 6 (games), written by help2man from the executable's --help and
# --version (so only where the build can run what it builds).
set(O17_MAN_PAGE ${CMAKE_BINARY_DIR}/outpost.6)
if(NOT CMAKE_CROSSCOMPILING)
  add_custom_command(OUTPUT ${O17_MAN_PAGE}
    COMMAND ${HELP2MAN} --no-info --section=6 "--name=${PROJECT_DESCRIPTION}"
            --include=${CMAKE_SOURCE_DIR}/dist/outpost.h2m --output=${O17_MAN_PAGE} $<TARGET_FILE:outpost>
    DEPENDS outpost ${CMAKE_SOURCE_DIR}/dist/outpost.h2m VERBATIM)
  install(FILES ${O17_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  add_custom_target(o17_manual_page ALL DEPENDS ${O17_MAN_PAGE})
endif()
add_custom_target(o17_desktop_files ALL DEPENDS ${O17_ICON_FILES})

install(FILES dist/outpost17.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${O17_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_BINARY_DIR}/${O17_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES README.md LICENSE THIRD_PARTY.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
