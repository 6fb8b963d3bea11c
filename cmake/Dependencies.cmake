# Every outside library of the stack, found once for every target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(pugixml REQUIRED)
# Decodes pulled pages of operations.
find_package(simdjson REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Pdf PdfWidgets Test)
find_package(Qt6Keychain REQUIRED)
find_library(ZINT_LIBRARY NAMES zint REQUIRED)
find_path(ZINT_INCLUDE_DIR zint.h REQUIRED)
add_library(morvane_zint INTERFACE)
target_link_libraries(morvane_zint INTERFACE ${ZINT_LIBRARY})
target_include_directories(morvane_zint SYSTEM INTERFACE ${ZINT_INCLUDE_DIR})

# Outside readers written in Python run with Debian's interpreter, which has the
# python3-* packages that scripts/setup installs.
set(MORVANE_PYTHON3 /usr/bin/python3 CACHE FILEPATH "Python with Debian's python3-* packages")
