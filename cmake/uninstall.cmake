# Removes what the last install wrote: the files of its manifest and the
# directories it created, each when empty; a directory that was there before
# the install stays. Both lists leave DESTDIR out, so it is put in front.
# The lists name the last install only, so an uninstall with another DESTDIR
# than that one's is refused: it would remove files that install never put
# there (a forgotten DESTDIR reaching into the system).
#   cmake -DMANIFEST=... -DCREATED_DIRS=... -DINSTALL_DESTDIR=... -P uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (make install writes it)")
endif()
if(EXISTS "${INSTALL_DESTDIR}")
  file(READ "${INSTALL_DESTDIR}" installed_into)
  if(NOT installed_into STREQUAL "$ENV{DESTDIR}")
    message(FATAL_ERROR "The last install went to DESTDIR=\"${installed_into}\", not \"$ENV{DESTDIR}\": "
                        "run the uninstall with DESTDIR=\"${installed_into}\"")
  endif()
endif()
file(STRINGS "${MANIFEST}" installed)
foreach(path IN LISTS installed)
  set(f "$ENV{DESTDIR}${path}")
  if(IS_SYMLINK "${f}" OR EXISTS "${f}")
    message(STATUS "Removing ${f}")
    file(REMOVE "${f}")
  endif()
endforeach()

set(created)
if(EXISTS "${CREATED_DIRS}")
  file(READ "${CREATED_DIRS}" created)
endif()
# Deepest first, so a parent is empty by the time it comes.
list(SORT created)
list(REVERSE created)
foreach(path IN LISTS created)
  set(dir "$ENV{DESTDIR}${path}")
  if(IS_DIRECTORY "${dir}")
    file(GLOB left "${dir}/*" "${dir}/.*")
    if(left)
      message(WARNING "${dir} is not empty and stays")
    else()
      message(STATUS "Removing ${dir}")
      file(REMOVE_RECURSE "${dir}")  # empty: checked just above
    endif()
  endif()
endforeach()
