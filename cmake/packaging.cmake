# Installation and packages.
#
# `cmake --install` puts the two programs, their manual pages (English and
# Japanese), the README, the licence, the examples and the browser page in
# the usual places under the prefix. On Windows it installs a flat folder
# instead: the two .exe files, the page, README.md, LICENSE and the examples'
# folder, which is what the zip holds.
#
# The examples are a commented ROX.CFG, one with mistakes for --check, a
# chart dump, and ROX.EXE to try them on: the tests' synthetic executable
# (the built-in block at 0x3000 amid filler), not the viewer. It is
# committed, and a test checks that it is what the tests' generator makes.
#
# `cpack -G DEB` builds the Debian package "roxcust" from the same rules plus
# what Debian policy asks of a package and nothing else wants: compressed
# manual pages, the copyright file and the compressed changelog under
# /usr/share/doc/roxcust. Those are the component "debian", which a plain
# `cmake --install` leaves out.

include(GNUInstallDirs)

set(ROX_PACKAGE_NAME roxcust)
set(ROX_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${ROX_PACKAGE_NAME})
# The pages name the examples by where this prefix puts them, whatever the
# prefix holds: ROX_FULL_DOC_DIR_ROFF is the folder as roff text (for a
# quoted macro argument too), ROX_FULL_DOC_DIR_QUOTED the same inside an
# example command's single quotes.
set(ROX_FULL_DOC_DIR ${CMAKE_INSTALL_FULL_DATAROOTDIR}/doc/${ROX_PACKAGE_NAME})
function(rox_roff_text text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REPLACE "'" "\\(aq" text "${text}")
  string(REPLACE "\"" "\\(dq" text "${text}")
  string(REPLACE " " "\\ " text "${text}")  # a blank that no line break takes
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
rox_roff_text("${ROX_FULL_DOC_DIR}" ROX_FULL_DOC_DIR_ROFF)
string(REPLACE "'" "'\\''" rox_doc_dir_in_quotes "${ROX_FULL_DOC_DIR}")
rox_roff_text("${rox_doc_dir_in_quotes}" ROX_FULL_DOC_DIR_QUOTED)

set(ROX_PACKAGE_MAINTAINER "rox_tools authors <rox-tools@example.org>"
    CACHE STRING "Name and address of the Debian package's maintainer")

# Every installed directory is world-readable whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(ROX_EXAMPLES
  ${PROJECT_SOURCE_DIR}/examples/ROX.CFG
  ${PROJECT_SOURCE_DIR}/examples/ROX.EXE
  ${PROJECT_SOURCE_DIR}/examples/ROX_MISTAKES.CFG
  ${PROJECT_SOURCE_DIR}/examples/SAMPLE.YAC
)

if(WIN32)
  install(TARGETS roxcust chartlst RUNTIME DESTINATION . COMPONENT programs)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION . COMPONENT docs)
  install(FILES ${ROX_EXAMPLES} DESTINATION examples COMPONENT docs)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . COMPONENT license)
else()
  install(TARGETS roxcust chartlst RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
          COMPONENT programs)

  # The pages are roff written by hand; only the version and the examples'
  # folder are filled in, and roxcust's pages get the reference of every key
  # in place of their marker line, written at build time from the key tables
  # by a host program. A cross build cannot run it and leaves the marker, a
  # comment (the Windows builds install no pages).
  set(ROX_MAN_PAGES
    man/roxcust.1
    man/chartlst.1
    man/ja/roxcust.1
    man/ja/chartlst.1
  )
  set(ROX_KEYS_PAGES man/roxcust.1 en man/ja/roxcust.1 ja)
  if(NOT CMAKE_CROSSCOMPILING)
    add_executable(keys_section ${PROJECT_SOURCE_DIR}/man/keys_section.cc)
    target_link_libraries(keys_section PRIVATE rox_customizer rox_platform)
  endif()
  find_program(ROX_GZIP gzip)
  set(ROX_GZIPPED_FILES)
  set(ROX_BUILT_PAGES)
  foreach(page IN LISTS ROX_MAN_PAGES)
    list(FIND ROX_KEYS_PAGES ${page} keys_at)
    if(keys_at GREATER_EQUAL 0 AND NOT CMAKE_CROSSCOMPILING)
      math(EXPR language_at "${keys_at} + 1")
      list(GET ROX_KEYS_PAGES ${language_at} language)
      configure_file(${PROJECT_SOURCE_DIR}/${page}.in ${PROJECT_BINARY_DIR}/${page}.in @ONLY)
      add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${page}
        COMMAND keys_section ${language} ${PROJECT_BINARY_DIR}/${page}.in
                ${PROJECT_BINARY_DIR}/${page}
        DEPENDS keys_section ${PROJECT_BINARY_DIR}/${page}.in
        COMMENT "Writing the keys into ${page}"
        VERBATIM)
      list(APPEND ROX_BUILT_PAGES ${PROJECT_BINARY_DIR}/${page})
    else()
      configure_file(${PROJECT_SOURCE_DIR}/${page}.in ${PROJECT_BINARY_DIR}/${page} @ONLY)
    endif()
    get_filename_component(page_dir ${page} DIRECTORY)
    string(REGEX REPLACE "^man" "${CMAKE_INSTALL_MANDIR}" page_dest ${page_dir})
    install(FILES ${PROJECT_BINARY_DIR}/${page} DESTINATION ${page_dest}/man1
            COMPONENT manuals)
    list(APPEND ROX_GZIPPED_FILES ${page})
  endforeach()
  add_custom_target(rox_man_pages ALL DEPENDS ${ROX_BUILT_PAGES})

  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${ROX_DOC_DIR} COMPONENT docs)
  install(FILES ${ROX_EXAMPLES} DESTINATION ${ROX_DOC_DIR}/examples COMPONENT docs)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${ROX_DOC_DIR} COMPONENT license)

  # Debian's forms: gzip -n keeps no name or time, so the package is the same
  # from build to build.
  if(ROX_GZIP)
    list(APPEND ROX_GZIPPED_FILES packaging/debian/changelog)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog
                   ${PROJECT_BINARY_DIR}/packaging/debian/changelog COPYONLY)
    set(ROX_GZIP_OUTPUTS)
    foreach(file IN LISTS ROX_GZIPPED_FILES)
      add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${file}.gz
                         COMMAND ${ROX_GZIP} -9nf -k ${PROJECT_BINARY_DIR}/${file}
                         DEPENDS ${PROJECT_BINARY_DIR}/${file}
                         COMMENT "Compressing ${file}" VERBATIM)
      list(APPEND ROX_GZIP_OUTPUTS ${PROJECT_BINARY_DIR}/${file}.gz)
    endforeach()
    add_custom_target(rox_debian_files ALL DEPENDS ${ROX_GZIP_OUTPUTS})

    foreach(page IN LISTS ROX_MAN_PAGES)
      get_filename_component(page_dir ${page} DIRECTORY)
      string(REGEX REPLACE "^man" "${CMAKE_INSTALL_MANDIR}" page_dest ${page_dir})
      install(FILES ${PROJECT_BINARY_DIR}/${page}.gz DESTINATION ${page_dest}/man1
              COMPONENT debian EXCLUDE_FROM_ALL)
    endforeach()
    install(FILES ${PROJECT_BINARY_DIR}/packaging/debian/changelog.gz
            DESTINATION ${ROX_DOC_DIR} RENAME changelog.Debian.gz
            COMPONENT debian EXCLUDE_FROM_ALL)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright DESTINATION ${ROX_DOC_DIR}
            COMPONENT debian EXCLUDE_FROM_ALL)
  endif()
endif()

# The browser page comes from the `web` preset's build tree (its own
# toolchain, emcc) as a finished file: ROX_WEB_PAGE names it. It goes beside
# the programs on Windows, under share/roxcust/ elsewhere; without it the
# packages hold the programs alone.
set(ROX_WEB_PAGE "" CACHE FILEPATH
    "The finished browser page (build/web/web/roxcust.html) to install and package")
if(ROX_WEB_PAGE)
  if(NOT EXISTS "${ROX_WEB_PAGE}")
    message(FATAL_ERROR "ROX_WEB_PAGE names ${ROX_WEB_PAGE}, which does not exist: "
                        "build it first with the web preset")
  endif()
  if(WIN32)
    set(rox_page_destination .)
  else()
    set(rox_page_destination ${CMAKE_INSTALL_DATAROOTDIR}/${ROX_PACKAGE_NAME})
  endif()
  install(FILES ${ROX_WEB_PAGE} DESTINATION ${rox_page_destination} RENAME roxcust.html
          COMPONENT page)
endif()
set(CPACK_ROX_WEB_PAGE ${ROX_WEB_PAGE})

# CPack: one package holding the components the generator lists (the
# per-generator lists are in packaging/cpack_options.cmake).
set(CPACK_PACKAGE_NAME ${ROX_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "the rox_tools authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "configuration customizer and chart lister for a DOS-era Japanese viewer")
# Lines of at most 72 columns: the Debian control file shows them as written.
set(CPACK_PACKAGE_DESCRIPTION [=[
roxcust compiles the text configuration file ROX.CFG of a Japanese
(Shift-JIS) text viewer from the DOS era into the viewer's 8240-byte
binary configuration block and patches that block into the viewer
executable ROX.EXE. It can also print the configuration an executable
holds and check a configuration file for mistakes.

chartlst turns a structured-chart dump into a plain-text listing drawn
with Shift-JIS box-drawing characters.

Files pass through as Shift-JIS bytes; messages are printed in UTF-8
under a UTF-8 locale.]=])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/cpack_options.cmake)
# A package must never carry the crash tests' fault points; cpack refuses a
# build that has them.
set(CPACK_ROX_FAULT_POINTS ${ROX_FAULT_POINTS})

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR DEB)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ROX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
