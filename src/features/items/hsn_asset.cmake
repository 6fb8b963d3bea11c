# Embeds the HSN/SAC list (assets/hsn/hsn_sac.tsv.gz) into morvane_ui as a Qt resource, so the
# code suggestions and search read it from the application itself on every computer. Stored
# as it is: the file is gzip already.
morvane_resources(TARGET morvane_ui NAME morvane_hsn PREFIX /morvane/assets/hsn
  FILES ${PROJECT_SOURCE_DIR}/assets/hsn/hsn_sac.tsv.gz OPTIONS -no-compress)
