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
add_custom_target(tallora_resources ALL DEPENDS ${TALLORA_MO_FILES} ${TALLORA_CATALOG_SIZE_H})
