# Embeds the looks' pictures (assets/theme/: a drop-down's arrow for light and for dark pages)
# into morvane_ui as Qt resources, which the style sheet names by their resource paths. The
# resource file is written into the build tree, never committed.
set(_morvane_theme_qrc ${PROJECT_BINARY_DIR}/src/app/theme/morvane_theme.qrc)
file(CONFIGURE OUTPUT ${_morvane_theme_qrc} CONTENT
  "<RCC>\n  <qresource prefix=\"/morvane/assets/theme\">\n    <file alias=\"drop_down_arrow_on_light.xpm\">${PROJECT_SOURCE_DIR}/assets/theme/drop_down_arrow_on_light.xpm</file>\n    <file alias=\"drop_down_arrow_on_dark.xpm\">${PROJECT_SOURCE_DIR}/assets/theme/drop_down_arrow_on_dark.xpm</file>\n  </qresource>\n</RCC>\n")
qt6_add_resources(_morvane_theme_sources ${_morvane_theme_qrc})
set_source_files_properties(${_morvane_theme_sources} PROPERTIES COMPILE_OPTIONS "-w")
target_sources(morvane_ui PRIVATE ${_morvane_theme_sources})
