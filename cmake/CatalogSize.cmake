# Writes OUT, a header holding the size in bytes of the catalogue MO, so the
# program compares the catalogue it finds with the one it was built with.
file(SIZE ${MO} size)
set(text "#pragma once\n// Size in bytes of the French catalogue built with the program.\n#define TALLORA_CATALOG_SIZE ${size}\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE ${OUT} "${text}")
