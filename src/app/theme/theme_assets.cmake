# Embeds the looks' pictures (assets/theme/: a drop-down's arrow for light and for dark pages)
# into morvane_ui as Qt resources, which the style sheet names by their resource paths.
morvane_resources(TARGET morvane_ui NAME morvane_theme PREFIX /morvane/assets/theme
  FILES ${PROJECT_SOURCE_DIR}/assets/theme/drop_down_arrow_on_light.xpm
        ${PROJECT_SOURCE_DIR}/assets/theme/drop_down_arrow_on_dark.xpm)
