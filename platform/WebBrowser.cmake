# The browser seam: the interface and its loader go into the program; the engine
# behind it is a module beside the program, loaded when the first browser window
# opens, so the program itself never links Qt WebEngine.
add_library(zendrik_webbrowser_seam STATIC ${CMAKE_CURRENT_LIST_DIR}/WebBrowser.cpp)
target_include_directories(zendrik_webbrowser_seam PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zendrik_webbrowser_seam PUBLIC zendrik_platform Qt6::Core)

add_library(zendrik_webbrowser MODULE ${CMAKE_CURRENT_LIST_DIR}/WebEngineBrowser.cpp)
target_include_directories(zendrik_webbrowser PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(zendrik_webbrowser PRIVATE Qt6::WebEngineWidgets)
install(TARGETS zendrik_webbrowser LIBRARY DESTINATION .)
