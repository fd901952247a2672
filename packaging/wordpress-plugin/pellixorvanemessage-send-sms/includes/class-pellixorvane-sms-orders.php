<?php
/**
 * Order SMS: when an order reaches a ticked status, its customer gets the
 * status's message at the billing phone number, and the order gets a note
 * saying what happened.
 *
 * @package PellixorvaneSms
 */

defined( 'ABSPATH' ) || exit;

/**
 * The order hooks.
 */
class Pellixorvane_Sms_Orders {

	/**
	 * The background action that sends one order's SMS.
	 */
	const SEND_ACTION = 'pellixorvane_sms_send_order_sms';

	/**
	 * Hooks into WooCommerce.
	 */
	public function register() {
		add_action( 'woocommerce_order_status_changed', array( $this, 'status_changed' ), 10, 3 );
		add_action( 'woocommerce_new_order', array( $this, 'order_created' ), 10, 1 );
		add_action( self::SEND_ACTION, array( $this, 'send' ), 10, 2 );
	}

	/**
	 * An order moved to another status.
	 *
	 * @param int    $order_id The order.
	 * @param string $from     The status it had.
	 * @param string $to       The status it has now.
	 */
	public function status_changed( $order_id, $from, $to ) {
		$this->queue( (int) $order_id, (string) $to );
	}

	/**
	 * A new order from the shop's checkout starts as "pending" without a
	 * change of status; it counts as reaching it. Orders an administrator
	 * creates by hand do not.
	 *
	 * @param int $order_id The order.
	 */
	public function order_created( $order_id ) {
		$order = wc_get_order( $order_id );
		if ( ! $order || 'admin' === $order->get_created_via() ) {
			return;
		}
		if ( 'pending' === $order->get_status() ) {
			$this->queue( (int) $order_id, 'pending' );
		}
	}

	/**
	 * Sends in the background where WooCommerce's scheduler is there, so a
	 * slow gateway never holds up the checkout; else at once.
	 *
	 * @param int    $order_id The order.
	 * @param string $status   The status it reached.
	 */
	private function queue( $order_id, $status ) {
		$settings = Pellixorvane_Sms_Settings::general();
		if ( ! in_array( $status, $settings['triggers'], true ) ) {
			return;
		}
		if ( function_exists( 'as_enqueue_async_action' ) ) {
			as_enqueue_async_action( self::SEND_ACTION, array( $order_id, $status ), 'pellixorvane-sms' );
			return;
		}
		$this->send( $order_id, $status );
	}

	/**
	 * Sends the status's message to the order's billing phone and notes the
	 * outcome on the order.
	 *
	 * @param int    $order_id The order.
	 * @param string $status   The status it reached.
	 */
	public function send( $order_id, $status ) {
		$order = wc_get_order( $order_id );
		if ( ! $order ) {
			return;
		}
		$settings = Pellixorvane_Sms_Settings::general();
		$api      = new Pellixorvane_Sms_Api( $settings['user_id'], $settings['api_key'] );
		if ( ! $api->is_configured() || '' === $settings['sender_id'] ) {
			$order->add_order_note( __( 'Order SMS not sent: the PellixSMS User ID, API Key or Sender ID is missing.', 'pellixorvane-sms' ) );
			return;
		}
		$phone = Pellixorvane_Sms_Templates::format_phone( $order->get_billing_phone() );
		if ( null === $phone ) {
			$order->add_order_note( __( 'Order SMS not sent: the billing phone number is not a Sri Lankan mobile number.', 'pellixorvane-sms' ) );
			return;
		}
		$templates = Pellixorvane_Sms_Settings::templates();
		$template  = isset( $templates[ $status ] ) ? trim( $templates[ $status ] ) : '';
		if ( '' === $template ) {
			return;
		}
		$message = Pellixorvane_Sms_Templates::render( $template, $this->values( $order, $status ) );
		$reply   = $api->send( $settings['sender_id'], $phone, $message );
		if ( is_wp_error( $reply ) ) {
			/* translators: 1: phone number, 2: why it failed. */
			$order->add_order_note( sprintf( __( 'Order SMS to %1$s failed: %2$s', 'pellixorvane-sms' ), $phone, $reply->get_error_message() ) );
			return;
		}
		$reference = isset( $reply['serverRef'] ) && is_scalar( $reply['serverRef'] ) ? (string) $reply['serverRef'] : '';
		/* translators: 1: phone number, 2: the gateway's reference of the SMS. */
		$order->add_order_note( sprintf( __( 'Order SMS sent to %1$s (PellixSMS reference %2$s).', 'pellixorvane-sms' ), $phone, $reference ) );
	}

	/**
	 * The placeholder values of an order.
	 *
	 * @param WC_Order $order  The order.
	 * @param string   $status The status it reached.
	 * @return array<string,string>
	 */
	private function values( $order, $status ) {
		return array(
			'shop_name'      => wp_specialchars_decode( get_bloginfo( 'name' ), ENT_QUOTES ),
			'order_id'       => (string) $order->get_order_number(),
			'order_amount'   => $order->get_currency() . ' ' . number_format( (float) $order->get_total(), 2 ),
			'order_status'   => wc_get_order_status_name( $status ),
			'first_name'     => (string) $order->get_billing_first_name(),
			'last_name'      => (string) $order->get_billing_last_name(),
			'billing_city'   => (string) $order->get_billing_city(),
			'customer_phone' => (string) $order->get_billing_phone(),
			'booking_id'     => $this->booking_ids( $order ),
		);
	}

	/**
	 * The bookings of an order made with a bookings extension: the ids that
	 * WooCommerce Bookings links to it, else the order's "_booking_id".
	 *
	 * @param WC_Order $order The order.
	 * @return string
	 */
	private function booking_ids( $order ) {
		if ( class_exists( 'WC_Booking_Data_Store' ) && method_exists( 'WC_Booking_Data_Store', 'get_booking_ids_from_order_id' ) ) {
			$ids = WC_Booking_Data_Store::get_booking_ids_from_order_id( $order->get_id() );
			if ( ! empty( $ids ) ) {
				return implode( ', ', array_map( 'strval', (array) $ids ) );
			}
		}
		return (string) $order->get_meta( '_booking_id', true );
	}
}
