# Removes what the last install wrote: the files of its manifest and the
# directories it created, each when empty; a directory that was there before
# the install stays. Both lists leave DESTDIR out, so it is put in front.
#   cmake -DMANIFEST=... -DCREATED_DIRS=... -P uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (make install writes it)")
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
