# The workbench page (bstbench --workbench PATH.html): the program's own code built with
# emscripten into one script, put into the page with the page's markup, style and script, and
# the page carried in the program as the string constant workbench_page_text of the generated
# header "app/workbench_page_text.h" (empty when this build makes no page). Included from
# src/CMakeLists.txt, so that the generated header belongs to the app library's folder.
#
# AUTO makes the page when emscripten's emcmake and node are found; ON stops without them.
set(BSTBENCH_WORKBENCH AUTO CACHE STRING
    "Make the workbench page with emscripten: ON, OFF, or AUTO (when emcmake and node are found)")
set_property(CACHE BSTBENCH_WORKBENCH PROPERTY STRINGS AUTO ON OFF)

set(workbench_dir ${CMAKE_CURRENT_SOURCE_DIR}/workbench)
set(workbench_generated ${CMAKE_CURRENT_BINARY_DIR}/generated-workbench)
set(workbench_page_header ${workbench_generated}/app/workbench_page_text.h)
set(workbench_page ${CMAKE_CURRENT_BINARY_DIR}/workbench/workbench.html)

set(make_workbench_page OFF)
if(NOT BSTBENCH_WORKBENCH STREQUAL "OFF")
  find_program(BSTBENCH_EMCMAKE emcmake)
  find_program(BSTBENCH_NODE node)
  if(BSTBENCH_EMCMAKE AND BSTBENCH_NODE)
    set(make_workbench_page ON)
  elseif(BSTBENCH_WORKBENCH STREQUAL "ON")
    message(FATAL_ERROR "The workbench page needs emscripten and node (apt-get install emscripten node-acorn)")
  else()
    message(STATUS "Workbench page: not made (emscripten not found; apt-get install emscripten node-acorn)")
  endif()
endif()

if(make_workbench_page)
  include(ExternalProject)
  # emscripten's optimiser loads Debian's acorn from the system's folder of node modules. The
  # flags for the program (a package's hardening flags, say) are not for WebAssembly.
  set(with_node_modules ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=CFLAGS --unset=LDFLAGS
                        NODE_PATH=/usr/share/nodejs)
  set(module_dir ${CMAKE_CURRENT_BINARY_DIR}/workbench/module)
  ExternalProject_Add(workbench_module
    SOURCE_DIR ${workbench_dir}/wasm
    BINARY_DIR ${module_dir}
    CONFIGURE_COMMAND ${with_node_modules} ${BSTBENCH_EMCMAKE} ${CMAKE_COMMAND}
                      -S ${workbench_dir}/wasm -B ${module_dir} -G ${CMAKE_GENERATOR}
                      -DCMAKE_BUILD_TYPE=Release
    BUILD_COMMAND ${with_node_modules} ${CMAKE_COMMAND} --build ${module_dir}
    INSTALL_COMMAND ""
    # The sources are the program's: the module's own build decides what is out of date.
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${module_dir}/workbench_module.js ${module_dir}/workbench_module.wasm
    USES_TERMINAL_BUILD ON)
  set(page_parts ${workbench_dir}/page/workbench.html ${workbench_dir}/page/workbench.css
                 ${module_dir}/workbench_module.js ${module_dir}/workbench_module.wasm
                 ${workbench_dir}/page/workbench.js)
  add_custom_command(
    OUTPUT ${workbench_page}
    COMMAND ${BSTBENCH_NODE} ${workbench_dir}/page/assemble_page.js ${page_parts} ${workbench_page}
    DEPENDS ${page_parts} ${workbench_dir}/page/assemble_page.js workbench_module
    COMMENT "Putting the workbench page together"
    VERBATIM)
  add_custom_command(
    OUTPUT ${workbench_page_header}
    COMMAND ${CMAKE_COMMAND} -DPAGE=${workbench_page} -DHEADER=${workbench_page_header}
            -P ${workbench_dir}/embed_page.cmake
    DEPENDS ${workbench_page} ${workbench_dir}/embed_page.cmake
    COMMENT "Putting the workbench page into workbench_page_text.h"
    VERBATIM)
  add_custom_target(workbench_page ALL DEPENDS ${workbench_page})
  install(FILES ${workbench_page} DESTINATION ${CMAKE_INSTALL_DATADIR}/bstbench)
else()
  # No page: the option says so and names the package that brings it.
  file(WRITE ${workbench_page_header}.new
       "// Made by the build, which found no emscripten: this build has no workbench page.\n"
       "#pragma once\n\n#include <string_view>\n\n"
       "inline constexpr std::string_view workbench_page_text;\n")
  file(COPY_FILE ${workbench_page_header}.new ${workbench_page_header} ONLY_IF_DIFFERENT)
endif()
