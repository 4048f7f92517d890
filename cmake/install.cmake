# make install: the launcher on the PATH, the programs in a directory of the
# game's own, the delivered data and the manual page.
#
#   PREFIX/games/zorbenta                 the launcher
#   PREFIX/lib/games/zorbenta/kwelmo1..5   the programs (they start each other)
#   PREFIX/share/games/zorbenta/*.DAT      the delivered data
#   PREFIX/share/man/man6/zorbenta.6       the manual page (doc/zorbenta.6.in)
#
# The installed launcher is built from the launcher's source with the paths
# from its own directory to the programs and the data, so an installed tree
# works wherever it lies (DESTDIR included) and never reaches into the build.
set(ZB_GAMES_DIR games CACHE STRING "Directory of the launcher, relative to the prefix")
set(ZB_PROGRAMS_DIR lib/games/zorbenta CACHE STRING "Directory of the programs, relative to the prefix")
set(ZB_SHARE_DIR share/games/zorbenta CACHE STRING "Directory of the delivered data, relative to the prefix")
set(ZB_MAN_DIR share/man/man6 CACHE STRING "Directory of the manual page, relative to the prefix")

file(RELATIVE_PATH zb_programs_rel ${CMAKE_INSTALL_PREFIX}/${ZB_GAMES_DIR} ${CMAKE_INSTALL_PREFIX}/${ZB_PROGRAMS_DIR})
file(RELATIVE_PATH zb_data_rel ${CMAKE_INSTALL_PREFIX}/${ZB_GAMES_DIR} ${CMAKE_INSTALL_PREFIX}/${ZB_SHARE_DIR})

add_executable(zorbenta_installed ${PROJECT_SOURCE_DIR}/tools/zorbenta.cpp)
target_link_libraries(zorbenta_installed PRIVATE zb_launcher)
target_compile_definitions(zorbenta_installed PRIVATE ZB_VERSION="${PROJECT_VERSION}"
  ZB_LAUNCHER_PROGRAMS="${zb_programs_rel}" ZB_LAUNCHER_DATA="${zb_data_rel}")
# Linked like the build tree's launcher.
target_link_options(zorbenta_installed PRIVATE "${zb_static_link}")
set_target_properties(zorbenta_installed PROPERTIES
  OUTPUT_NAME zorbenta RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/installed)

# Before anything is installed: which directories the install creates, so
# that the uninstall removes those and none that was there before. A second
# install over the first keeps the first one's list (those still there).
set(zb_created_dirs ${CMAKE_BINARY_DIR}/install_created_dirs.txt)
install(CODE "set(zb_dirs \"${ZB_GAMES_DIR};${ZB_PROGRAMS_DIR};${ZB_SHARE_DIR};${ZB_MAN_DIR}\")
set(zb_created_file \"${zb_created_dirs}\")")
install(CODE [[
  set(created)
  if(EXISTS "${zb_created_file}")
    file(READ "${zb_created_file}" before)
    foreach(dir IN LISTS before)
      if(IS_DIRECTORY "$ENV{DESTDIR}${dir}")
        list(APPEND created "${dir}")
      endif()
    endforeach()
  endif()
  foreach(rel IN LISTS zb_dirs)
    set(dir "${CMAKE_INSTALL_PREFIX}/${rel}")
    while(NOT IS_DIRECTORY "$ENV{DESTDIR}${dir}" AND NOT dir STREQUAL "/")
      list(APPEND created "${dir}")
      get_filename_component(dir "${dir}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES created)
  file(WRITE "${zb_created_file}" "${created}")
]])
install(TARGETS zorbenta_installed RUNTIME DESTINATION ${ZB_GAMES_DIR})
foreach(program kwelmo1 kwelmo2 kwelmo3 kwelmo4 kwelmo5)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${ZB_PROGRAMS_DIR})
  endif()
endforeach()
install(DIRECTORY ${ZB_DATA_DIR}/ DESTINATION ${ZB_SHARE_DIR} FILES_MATCHING PATTERN "*.DAT")
set(ZB_VERSION ${PROJECT_VERSION})
set(ZB_LAUNCHER_PATH ${CMAKE_INSTALL_PREFIX}/${ZB_GAMES_DIR}/zorbenta)
set(ZB_PROGRAMS_PATH ${CMAKE_INSTALL_PREFIX}/${ZB_PROGRAMS_DIR})
set(ZB_SHARE_PATH ${CMAKE_INSTALL_PREFIX}/${ZB_SHARE_DIR})
configure_file(${PROJECT_SOURCE_DIR}/doc/zorbenta.6.in ${CMAKE_BINARY_DIR}/doc/zorbenta.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/doc/zorbenta.6 DESTINATION ${ZB_MAN_DIR})

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -DCREATED_DIRS=${zb_created_dirs}
          -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
  COMMENT "Removing what make install installed"
  VERBATIM)
