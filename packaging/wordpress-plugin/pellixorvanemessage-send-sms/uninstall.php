<?php
/**
 * Removes the plugin's options, cached balance and queued SMS when the plugin
 * is deleted.
 *
 * @package PellixorvaneSms
 */

defined( 'WP_UNINSTALL_PLUGIN' ) || exit;

delete_option( 'pellixorvane_sms_general' );
delete_option( 'pellixorvane_sms_templates' );
delete_transient( 'pellixorvane_sms_balance' );
if ( function_exists( 'as_unschedule_all_actions' ) ) {
	as_unschedule_all_actions( 'pellixorvane_sms_send_order_sms' );
}
