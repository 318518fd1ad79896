# Translation catalogues: resources/locale/<lang>/<catalogue>.po are compiled
# next to the program, into <build>/<lang>/<catalogue>.mo, the folder the
# program looks in. The size of the shipped main catalogue is handed to the
# code, which checks it at start-up.
find_program(MSGFMT msgfmt REQUIRED)
file(GLOB TALLORA_PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/locale/*/*.po)
set(TALLORA_MO_FILES)
foreach(po ${TALLORA_PO_FILES})
  get_filename_component(lang_dir ${po} DIRECTORY)
  get_filename_component(lang ${lang_dir} NAME)
  get_filename_component(name ${po} NAME_WE)
  set(mo ${CMAKE_BINARY_DIR}/${lang}/${name}.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${lang}
    COMMAND ${MSGFMT} -o ${mo} ${po}
    DEPENDS ${po} VERBATIM)
  list(APPEND TALLORA_MO_FILES ${mo})
endforeach()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
set(TALLORA_CATALOG_SIZE_H ${CMAKE_BINARY_DIR}/generated/catalog_size.h)
add_custom_command(OUTPUT ${TALLORA_CATALOG_SIZE_H}
  COMMAND ${CMAKE_COMMAND} -DMO=${CMAKE_BINARY_DIR}/fr/fr_FR.mo -DOUT=${TALLORA_CATALOG_SIZE_H}
          -P ${CMAKE_SOURCE_DIR}/cmake/CatalogSize.cmake
  DEPENDS ${CMAKE_BINARY_DIR}/fr/fr_FR.mo ${CMAKE_SOURCE_DIR}/cmake/CatalogSize.cmake VERBATIM)


# Help books: the pages of resources/help/<lang>/ zipped into
# <build>/<lang>/<canonical name>.zip, where the program's help controller
# looks for the book of the interface language.
set(TALLORA_HELP_BOOKS en=en_US fr=fr_FR)
set(TALLORA_HELP_ZIPS)
foreach(book ${TALLORA_HELP_BOOKS})
  string(REPLACE "=" ";" book ${book})
  list(GET book 0 lang)
  list(GET book 1 canonical)
  set(help_dir ${CMAKE_SOURCE_DIR}/resources/help/${lang})
  file(GLOB_RECURSE help_files CONFIGURE_DEPENDS RELATIVE ${help_dir} ${help_dir}/*)
  list(SORT help_files)
  set(help_deps ${help_files})
  list(TRANSFORM help_deps PREPEND ${help_dir}/)
  set(zip ${CMAKE_BINARY_DIR}/${lang}/${canonical}.zip)
  add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${lang}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${help_files}
    WORKING_DIRECTORY ${help_dir}
    DEPENDS ${help_deps} VERBATIM)
  list(APPEND TALLORA_HELP_ZIPS ${zip})
endforeach()
add_custom_target(tallora_resources ALL DEPENDS ${TALLORA_MO_FILES} ${TALLORA_CATALOG_SIZE_H} ${TALLORA_HELP_ZIPS})
