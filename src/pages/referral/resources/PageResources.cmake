# The click-to-chat share address of the referral link, a constant of the
# build like the portal's own addresses.
set(PELLIX_SHARE_BASE_URL "https://wa.me/" CACHE STRING "Click-to-chat address the referral link is shared through")
target_compile_definitions(pellix_pages_referral PRIVATE PELLIX_SHARE_BASE_URL="${PELLIX_SHARE_BASE_URL}")
