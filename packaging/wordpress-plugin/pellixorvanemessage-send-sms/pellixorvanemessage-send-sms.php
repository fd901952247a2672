<?php
/**
 * Plugin Name:          PellixOrvane Rozirev IDO
 * Description:          Sends an SMS to your WooCommerce customers when their order changes status, through the PellixSMS gateway.
 * Version:              2.0.0
 * Requires at least:    6.0
 * Requires PHP:         7.4
 * Requires Plugins:     woocommerce
 * WC requires at least: 7.0
 * Author:               PellixSMS
 * License:              GPL-2.0-or-later
 * License URI:          https://www.gnu.org/licenses/gpl-2.0.html
 * Text Domain:          pellixorvane-sms
 *
 * @package PellixorvaneSms
 */

defined( 'ABSPATH' ) || exit;

define( 'PELLIXORVANE_SMS_VERSION', '2.0.0' );
define( 'PELLIXORVANE_SMS_FILE', __FILE__ );
// The gateway's public sending API, fixed when this archive was built.
define( 'PELLIXORVANE_SMS_API_BASE', '@PELLIX_PUBLIC_API_BASE_URL@' );

require_once __DIR__ . '/includes/class-pellixorvane-sms-templates.php';
require_once __DIR__ . '/includes/class-pellixorvane-sms-api.php';
require_once __DIR__ . '/includes/class-pellixorvane-sms-settings.php';
require_once __DIR__ . '/includes/class-pellixorvane-sms-orders.php';

register_activation_hook( __FILE__, array( 'Pellixorvane_Sms_Settings', 'install_defaults' ) );

// Orders are read and annotated only through WooCommerce's order objects, so
// the plugin works with either order storage.
add_action(
	'before_woocommerce_init',
	static function () {
		if ( class_exists( '\Automattic\WooCommerce\Utilities\FeaturesUtil' ) ) {
			\Automattic\WooCommerce\Utilities\FeaturesUtil::declare_compatibility( 'custom_order_tables', __FILE__, true );
		}
	}
);

add_action( 'plugins_loaded', 'pellixorvane_sms_boot' );

/**
 * Registers the settings screen and, with WooCommerce active, the order hooks.
 */
function pellixorvane_sms_boot() {
	if ( is_admin() ) {
		( new Pellixorvane_Sms_Settings() )->register();
	}
	if ( ! class_exists( 'WooCommerce' ) ) {
		add_action( 'admin_notices', 'pellixorvane_sms_woocommerce_missing_notice' );
		return;
	}
	( new Pellixorvane_Sms_Orders() )->register();
}

/**
 * Tells administrators that order SMS need WooCommerce.
 */
function pellixorvane_sms_woocommerce_missing_notice() {
	if ( ! current_user_can( 'activate_plugins' ) ) {
		return;
	}
	printf(
		'<div class="notice notice-warning"><p>%s</p></div>',
		esc_html__( 'PellixOrvane Rozirev IDO sends order SMS only while WooCommerce is installed and active.', 'pellixorvane-sms' )
	);
}
