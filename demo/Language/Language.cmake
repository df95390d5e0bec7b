# The demo's translations: each folder here is copied into the built demo's Language folder,
# its PO files checked against the demo's text first (a control code lost in translation
# fails the build).
file(GLOB VESKAN_DEMO_LANGUAGES LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*)
foreach(language IN LISTS VESKAN_DEMO_LANGUAGES)
  if(NOT IS_DIRECTORY ${language})
    continue()
  endif()
  get_filename_component(name ${language} NAME)
  file(GLOB files CONFIGURE_DEPENDS ${language}/*.po ${language}/meta.ini)
  set(copied)
  foreach(file IN LISTS files)
    get_filename_component(base ${file} NAME)
    list(APPEND copied ${VESKAN_DEMO_DIR}/Language/${name}/${base})
  endforeach()
  add_custom_command(OUTPUT ${copied}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VESKAN_DEMO_DIR}/Language/${name}
    COMMAND veskan-tool translate check ${VESKAN_DEMO_DIR} ${language} -q
    COMMAND ${CMAKE_COMMAND} -E copy ${files} ${VESKAN_DEMO_DIR}/Language/${name}/
    DEPENDS ${files} veskan-tool ${VESKAN_DEMO_OUTPUTS}
    COMMENT "Checking and copying the demo's ${name} translation"
    VERBATIM)
  list(APPEND VESKAN_DEMO_LANGUAGE_OUTPUTS ${copied})
endforeach()
