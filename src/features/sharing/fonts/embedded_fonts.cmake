# Embeds the document fonts into morvane_render as Qt resources, so printed bills and reports
# look the same on every computer: Noto Sans (Latin, regular and bold) with the Devanagari,
# Gujarati and Bengali faces as fallbacks, and Liberation Mono for the typewriter design. The
# fonts come from the installed Debian packages (fonts-noto-core, fonts-liberation2); a missing
# one stops the configuration.
set(_morvane_font_dirs /usr/share/fonts/truetype/noto /usr/share/fonts/truetype/liberation2
                       /usr/share/fonts/truetype/liberation /usr/share/fonts)
set(_morvane_fonts NotoSans-Regular.ttf NotoSans-Bold.ttf NotoSansDevanagari-Regular.ttf
                   NotoSansGujarati-Regular.ttf NotoSansBengali-Regular.ttf
                   LiberationMono-Regular.ttf LiberationMono-Bold.ttf)
set(_morvane_font_paths "")
foreach(_font IN LISTS _morvane_fonts)
  string(MAKE_C_IDENTIFIER "MORVANE_FONT_${_font}" _var)
  find_file(${_var} ${_font} PATHS ${_morvane_font_dirs} PATH_SUFFIXES noto liberation2
            NO_DEFAULT_PATH REQUIRED)
  list(APPEND _morvane_font_paths ${${_var}})
endforeach()
morvane_resources(TARGET morvane_render NAME morvane_fonts PREFIX /morvane/fonts
  FILES ${_morvane_font_paths})
