# The card-names dialog of the Export command, a library of its own so that
# it builds and is tested apart from the main window; it also holds the font
# and caption helpers that every window of the editor shares.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(hp9100savedialog STATIC
    ${CMAKE_CURRENT_LIST_DIR}/EditorFonts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowHelpers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocaleDate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveDialogLook.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TsaveFM.cpp)
set_target_properties(hp9100savedialog PROPERTIES AUTOMOC ON)
target_include_directories(hp9100savedialog PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(hp9100savedialog PUBLIC hp9100core hp9100_options Qt6::Widgets)

# The Export command is part of the main window and opens the dialog.
if(TARGET hp9100app)
    target_sources(hp9100app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ExportCommand.cpp)
    target_link_libraries(hp9100app PUBLIC hp9100savedialog)
endif()
