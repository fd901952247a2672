# The analytics page embeds the delivery-status section it shares with the dashboard.
target_link_libraries(pellix_pages_analytics PUBLIC pellix_pages_shared)
