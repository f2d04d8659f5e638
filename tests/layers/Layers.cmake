# Which layer may include what. Each case compiles one include line with the include directories
# of a layer's target, as a file of that layer gets them: a refused include must fail for want of
# the header, an allowed one must compile, so that a refusal is not merely a broken command.
#   target | include | refused or allowed
set(layer_cases
    "roadkiosk_stage|app/KioskStart.h|refused"
    "roadkiosk_stage|app/VisitRecord.h|refused"
    "roadkiosk_stage|screens/Timeline.h|refused"
    "roadkiosk_stage|tools/driver/StageDriver.h|refused"
    "roadkiosk_stage|stage/QtStage.h|allowed"
    "roadkiosk_session|app/KioskStart.h|refused"
    "roadkiosk_content|nav/ScreenNavigator.h|refused"
    "roadkiosk_content|QString|refused"
    "roadkiosk_nav|screens/ScreenLabels.h|refused"
    "roadkiosk_nav|stage/QtStage.h|refused"
    "roadkiosk_nav|QString|refused"
    "roadkiosk_nav|content/XmlFileLoad.h|allowed"
    "roadkiosk_screen_tables|QString|refused"
    "roadkiosk_screen_tables|QtCore/QString|refused"
    "roadkiosk_screen_tables|app/VisitRecord.h|refused"
    "roadkiosk_screen_tables|nav/ScreenNavigator.h|allowed"
    "roadkiosk_check|QQuickItem|refused"
    "roadkiosk_check|tools/driver/StageDriver.h|refused"
    "roadkiosk_check|stage/JpegDecoding.h|allowed"
)
foreach(case IN LISTS layer_cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 layer)
    list(GET fields 1 header)
    list(GET fields 2 expected)
    string(MAKE_C_IDENTIFIER "${layer}_${header}" name)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/layers/${name}.cpp)
    if(header MATCHES "^Q")
        file(CONFIGURE OUTPUT ${source} CONTENT "#include <${header}>\n")
    else()
        file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
    endif()
    set(includes "$<TARGET_PROPERTY:${layer},INCLUDE_DIRECTORIES>")
    set(definitions "$<TARGET_PROPERTY:${layer},COMPILE_DEFINITIONS>")
    add_test(NAME "Layers.${layer}.${expected}.${header}"
             COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fPIC -fsyntax-only
                     "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
                     "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},;-D>>"
                     ${source}
             COMMAND_EXPAND_LISTS)
    if(expected STREQUAL "refused")
        set_tests_properties("Layers.${layer}.${expected}.${header}" PROPERTIES
                             PASS_REGULAR_EXPRESSION "${header}: No such file or directory")
    endif()
endforeach()
