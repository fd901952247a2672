# The dashboard embeds the delivery-status section it shares with analytics.
target_link_libraries(pellix_pages_dashboard PUBLIC pellix_pages_shared)
