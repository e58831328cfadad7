# Read by cpack once per generator: which install components go into which
# package. The Debian package takes the compressed pages and Debian's own
# files in place of the plain pages and the licence (its copyright file
# carries the licence); the zip takes what the Windows install has.
if(CPACK_ROX_FAULT_POINTS)
  message(FATAL_ERROR "This build has the crash tests' fault points (ROX_FAULT_POINTS): "
                      "make packages from the package or windows-package preset.")
endif()
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL programs docs debian)
else()
  set(CPACK_COMPONENTS_ALL programs docs license manuals)
  # An archive unpacks into one folder named after it.
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
if(CPACK_ROX_WEB_PAGE)
  list(APPEND CPACK_COMPONENTS_ALL page)
endif()
