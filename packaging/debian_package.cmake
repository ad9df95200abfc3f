# The Debian package, bstbench_VERSION_ARCH.deb, made by CPack's DEB generator from an
# installation under /usr (scripts/make-package configures it). Debian wants the manual page
# and the changelog compressed and a copyright file in the documentation folder; the package's
# dependencies are computed when CPack runs (dependencies.cmake.in).

set(package_maintainer "the bstbench authors <bstbench@example.org>")
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)

# The changelog's newest entry is the package's version, which must be the project's: a
# release that forgot its changelog entry stops here rather than being packed.
file(STRINGS ${packaging_dir}/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^bstbench \\(([^)]+)\\)")
  message(FATAL_ERROR "packaging/changelog does not start with an entry 'bstbench (VERSION)'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog's newest entry is ${CMAKE_MATCH_1}, the project is "
                      "${PROJECT_VERSION}: add an entry for ${PROJECT_VERSION}")
endif()

# gzip -n leaves out the file's name and time, so the same text always packs to the same bytes.
function(add_compressed_file source compressed)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${source} ${compressed}
                     DEPENDS ${source}
                     COMMENT "Compressing ${source}"
                     VERBATIM)
endfunction()
set(compressed_man_page ${CMAKE_BINARY_DIR}/bstbench.1.gz)
set(compressed_changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_compressed_file(${PROJECT_SOURCE_DIR}/bstbench.1 ${compressed_man_page})
add_compressed_file(${packaging_dir}/changelog ${compressed_changelog})
add_custom_target(bstbench_package_documents ALL
                  DEPENDS ${compressed_man_page} ${compressed_changelog})
install(FILES ${compressed_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# A native package's changelog is changelog.gz.
install(FILES ${compressed_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The copyright file in Debian's machine-readable form, with the licence text of LICENSE
# (Debian calls the MIT licence "Expat"): one leading blank per line, " ." for an empty line.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX REPLACE "^MIT License\n\nCopyright[^\n]*\n\n" "" license "${license}")
string(STRIP "${license}" license)
string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
string(REGEX REPLACE "\n" "\n " LICENSE_TEXT " ${license}")
configure_file(${packaging_dir}/copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Depends and Recommends are worked out from the built binaries when CPack runs.
get_property(driver_modules GLOBAL PROPERTY bstbench_driver_modules)
set(module_files "")
foreach(driver_module IN LISTS driver_modules)
  list(APPEND module_files "$<TARGET_FILE:${driver_module}>")
endforeach()
set(program_file "$<TARGET_FILE:bstbench>")
configure_file(${packaging_dir}/dependencies.cmake.in
               ${CMAKE_BINARY_DIR}/package_dependencies.cmake.in @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/package_dependencies.cmake
     INPUT ${CMAKE_BINARY_DIR}/package_dependencies.cmake.in)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/package_dependencies.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bstbench)
set(CPACK_PACKAGE_VENDOR "the bstbench authors")
set(CPACK_PACKAGE_CONTACT "${package_maintainer}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${package_maintainer}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "workbench for an unbalanced binary search tree")
# Lines of at most 80 characters, as Debian asks of the description.
set(CPACK_PACKAGE_DESCRIPTION
    "bstbench builds a binary search tree of 16-bit signed integers, value by
value, and never rebalances it, so its shape shows exactly what the order of
the insertions did to it. It lists the values in-order and pre-order, measures
the tree, looks values up, deletes them and draws the tree: in a window, at
the terminal, or into PNG, SVG, GIF and text files.

It runs a numbered menu at the console, or works through a script of commands
and writes one result line per command.

The window, terminal image, PNG and GIF drivers are in modules, one for each
library, loaded only when that driver draws; their libraries are recommended,
not required.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps over every binary would make the module's libraries hard dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
