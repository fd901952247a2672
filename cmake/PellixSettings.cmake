# Constants of the build. Nothing at run time can change where the session token goes.
set(PELLIX_PORTAL_BASE_URL "https://portal.pellixsms.example/api/pulse" CACHE STRING "Base address of the portal API")
set(PELLIX_WEB_BASE_URL "https://www.pellixsms.example" CACHE STRING "The service's web site (payment redirect page)")
set(PELLIX_PUBLIC_API_BASE_URL "https://api.pellixsms.example" CACHE STRING "Host of the public sending API shown to developers")
set(PELLIX_CLIENT_ID_HEADER "X-Client-Id" CACHE STRING "Name of the client-identification request header")
set(PELLIX_UPDATE_FEED_URL "https://www.pellixsms.example/desktop/linux/appcast.xml" CACHE STRING "Software-update feed (RSS)")
set(PELLIX_BUILD_NUMBER "1" CACHE STRING "Build number shown after the version")

# The settings as constants of the code: #include "api/BuildSettings.h".
configure_file(${PROJECT_SOURCE_DIR}/src/api/BuildSettings.h.in
               ${PROJECT_BINARY_DIR}/generated/api/BuildSettings.h @ONLY)
