# Translation folders hold PO files; they are read and written through the gettext PO library.
find_path(GETTEXTPO_INCLUDE_DIR gettext-po.h REQUIRED)
find_library(GETTEXTPO_LIBRARY gettextpo REQUIRED)
target_include_directories(veskan_engine SYSTEM PUBLIC ${GETTEXTPO_INCLUDE_DIR})
target_link_libraries(veskan_engine PUBLIC ${GETTEXTPO_LIBRARY})
