# Embeds the HSN/SAC list (assets/hsn/hsn_sac.tsv.gz) into morvane_ui as a Qt resource, so the
# code suggestions and search read it from the application itself on every computer. The
# resource file is written into the build tree, never committed.
set(_morvane_hsn_qrc ${PROJECT_BINARY_DIR}/src/features/items/morvane_hsn.qrc)
file(CONFIGURE OUTPUT ${_morvane_hsn_qrc} CONTENT
  "<RCC>\n  <qresource prefix=\"/morvane/assets/hsn\">\n    <file alias=\"hsn_sac.tsv.gz\">${PROJECT_SOURCE_DIR}/assets/hsn/hsn_sac.tsv.gz</file>\n  </qresource>\n</RCC>\n")
# Stored as it is: the file is gzip already.
qt6_add_resources(_morvane_hsn_sources ${_morvane_hsn_qrc} OPTIONS -no-compress)
set_source_files_properties(${_morvane_hsn_sources} PROPERTIES COMPILE_OPTIONS "-w")
target_sources(morvane_ui PRIVATE ${_morvane_hsn_sources})
