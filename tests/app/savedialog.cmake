# Tests of the card-names dialog, its date reading and the Export command,
# driving the real widgets on Qt's offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS Test Widgets)

add_executable(LocaleDateTest ${CMAKE_CURRENT_LIST_DIR}/LocaleDateTest.cpp)
target_link_libraries(LocaleDateTest PRIVATE hp9100savedialog hp9100_options Qt6::Test)

# The dialog on its own and the Export command over the main window, with
# the scripted boxes of the editor's tests.
foreach(suite TsaveFMTest ExportCommandTest)
    add_executable(${suite} ${CMAKE_CURRENT_LIST_DIR}/${suite}.cpp)
    target_link_libraries(${suite} PRIVATE hp9100apptestsupport hp9100_options)
endforeach()

foreach(suite LocaleDateTest TsaveFMTest ExportCommandTest)
    set_target_properties(${suite} PROPERTIES AUTOMOC ON)
    add_test(NAME app.${suite} COMMAND ${suite})
    set_tests_properties(app.${suite} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        TIMEOUT 120)
endforeach()
