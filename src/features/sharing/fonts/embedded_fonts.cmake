# Embeds the document fonts into morvane_render as Qt resources, so printed bills and reports
# look the same on every computer: Noto Sans (Latin, regular and bold) with the Devanagari,
# Gujarati and Bengali faces as fallbacks, and Liberation Mono for the typewriter design. The
# fonts come from the installed Debian packages (fonts-noto-core, fonts-liberation2); a missing
# one stops the configuration. The resource file is written into the build tree, never committed.
set(_morvane_font_dirs /usr/share/fonts/truetype/noto /usr/share/fonts/truetype/liberation2
                       /usr/share/fonts/truetype/liberation /usr/share/fonts)
set(_morvane_fonts NotoSans-Regular.ttf NotoSans-Bold.ttf NotoSansDevanagari-Regular.ttf
                   NotoSansGujarati-Regular.ttf NotoSansBengali-Regular.ttf
                   LiberationMono-Regular.ttf LiberationMono-Bold.ttf)
set(_morvane_font_entries "")
foreach(_font IN LISTS _morvane_fonts)
  string(MAKE_C_IDENTIFIER "MORVANE_FONT_${_font}" _var)
  find_file(${_var} ${_font} PATHS ${_morvane_font_dirs} PATH_SUFFIXES noto liberation2
            NO_DEFAULT_PATH REQUIRED)
  string(APPEND _morvane_font_entries "    <file alias=\"${_font}\">${${_var}}</file>\n")
endforeach()
set(_morvane_fonts_qrc ${PROJECT_BINARY_DIR}/src/features/sharing/morvane_fonts.qrc)
file(CONFIGURE OUTPUT ${_morvane_fonts_qrc} CONTENT
  "<RCC>\n  <qresource prefix=\"/morvane/fonts\">\n${_morvane_font_entries}  </qresource>\n</RCC>\n")
qt6_add_resources(_morvane_font_sources ${_morvane_fonts_qrc})
# rcc's generated code is not ours to keep free of warnings.
set_source_files_properties(${_morvane_font_sources} PROPERTIES COMPILE_OPTIONS "-w")
target_sources(morvane_render PRIVATE ${_morvane_font_sources})
